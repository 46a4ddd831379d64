// The catalogue of orvane-cli's commands: one row per command. Adding a
// command is adding its row here and its run in the file of its group.
#include "cli/CommandCatalogue.h"

namespace orvane::cli {

// The runs of the commands, each in the file of its group.
int RunList(CommandContext& context);  // PageCommands.cpp
// The row lists no options of its own and sets takesPageOptions: --anchors, --ext and --height
// belong to LoadPageOptionsAndFlags, which takes them out of the words. That has to come before
// SplitArguments, to which a word beginning with "--" that the row does not list is a usage error.
// Of "a01.scr --ext 2" only a01.scr is then left.
int RunPage(CommandContext& context);
// Works on every *.scr of the folder, so its usage names no script. SplitArguments refuses an
// unlisted "--" word but lets any number of positional words through, so a stray name after
// "pages" is for the run to judge, not the splitter.
int RunPages(CommandContext& context);
// The first step of the work: it turns "message.arc" into .mes files, which unpack then turns into
// .scr files. Commands that read .scr files see nothing of an extract until unpack has run. It
// writes no page, hence no takesPageOptions in its row. It also keeps the original game when none
// is kept yet and the game is not already translated.
int RunExtract(CommandContext& context);  // PackCommands.cpp
// One optional positional word chooses between two jobs: "unpack a01.mes" writes a01.scr and its
// page, while "unpack" alone does every *.mes and only then writes all the pages. The row leaves
// takesPageOptions out although pages are written, so the page flags are not offered here as they
// are for page and pages.
int RunUnpack(CommandContext& context);
// SplitArguments checks only that each option is known and given once, so the need for --fast or
// --small is a rule for the run to enforce. The words "--fast --jobs 4 a01.scr" split into the
// options ("--fast", "") and ("--jobs", "4") and the positional a01.scr; the thread count arrives
// as text. With a script named, --mes and --arc change nothing.
int RunPack(CommandContext& context);
// Takes the .mes files as they are, so an edit in a .scr reaches "message.arc" this way only after
// pack has coded that script. After a change to a01.scr alone, "pack --small a01.scr" followed by
// "generate" rebuilds the archive without coding the other scripts again. Here --jobs spreads the
// reading of the scripts, since nothing is coded.
int RunGenerate(CommandContext& context);
// Damage is a result, not an error: the run gives kExitFound (1), and ExitStatus passes that on
// only when nothing worse happened. With a damaged script and a reported read error in one run the
// status is 3, and with a folder held by another process it is 4.
int RunCheck(CommandContext& context);  // EditCommands.cpp
int RunReplace(CommandContext& context);
// Finds its phrase by name and line as replace does, but the line only picks the speaker: the new
// name goes into every phrase of that speaker in every script, so there is no --only-this. Since
// "update.log" gets no record, replaying that log on another copy of the game does not carry the
// rename over, though undo can still take it back here.
int RunRename(CommandContext& context);
// The folder of LOG becomes the working folder, so the log's place decides which scripts are
// changed. Records are shown on stderr and answers read from stdin, where the end of input counts
// as Exit: with an empty stdin and no --yes the replay stops instead of asking forever. Answered
// by hand, each applied record is a change of its own for undo; with --yes the whole replay is
// one.
int RunReplay(CommandContext& context);  // EditReplay.cpp
// Shows a layout and changes no script, which makes it a way to try a text before replace --fit.
// The usage has a single TEXT, so a text with blanks has to be quoted in the terminal to arrive as
// one word. A refused text gives kExitNotLaidOut, the same number 1 as kExitFound, so a caller has
// to read 1 by the command it ran.
int RunFit(CommandContext& context);     // TextCommands.cpp
// Takes one change per call, the newest first, so two calls take back two changes. It is all or
// nothing: when a change wrote five files and one of them has been altered since, none of the five
// is put back. An empty history ends with status 3, not 0, so a loop over undo can tell when to
// stop.
int RunUndo(CommandContext& context);    // HistoryCommands.cpp
// Goes through the undone changes in the reverse order of undo. After changes A, B and C and two
// undos (C, then B), the first redo brings back B, the oldest undone one, and the second C. A new
// change made in between drops both, because they were recorded against file versions that no
// longer stand.
int RunRedo(CommandContext& context);
// Shows where undo and redo stand. Lines run oldest first, so the next undo takes the last line
// without "(undone)" and the next redo the first line with it. After changes A, B and C and one
// undo it lists A, B and C (undone): undo would take B, redo would make C again.
int RunHistory(CommandContext& context);
// The three formats are separate flags in the row, so SplitArguments accepts "--po --csv" together
// and choosing just one is left to the run. Without --out or --split the exchange file itself goes
// to stdout, so any note printed there would end up inside it; notes belong on stderr. It needs a
// kept original, since the source text of each entry comes from there.
int RunExport(CommandContext& context);  // ExchangeCommands.cpp
// Each entry is judged on its own, so status 1 does not mean that nothing was written: with 100
// entries and 2 refused, the other 98 are still imported. One undo takes the whole import back,
// and --dry-run gives the verdicts beforehand. Fit is the default, so --fit only spells it out and
// --no-fit turns it off.
int RunImport(CommandContext& context);
// Here "set" is a plain positional word, not an option: "original set message.arc" splits into two
// positional words, and no words at all asks for the report. Setting replaces the kept original,
// and stats, find and qa judge runs against it, so their results can change although no script
// did.
int RunOriginal(CommandContext& context);  // OriginalCommands.cpp
// Each run is counted under one of four statuses, and neutral runs stay out of the share because
// they hold nothing to translate. Of 10 runs with 6 translated, 1 mixed, 1 untranslated and 2
// neutral, the share is 6 of 8, or 75 percent, not 6 of 10. Without a kept original a run is
// judged by its letters alone, so the counts can differ from those with one.
int RunStats(CommandContext& context);     // WorkbenchCommands.cpp
// PATTERN is read in two ways at once, as text and as a hex address: "1a2b" finds the runs that
// contain it and also a run lying at that address. Short words made of the letters a to f can
// therefore bring an address match too. Status 1 means that nothing matched, the opposite sense to
// check and qa, where 1 means that something was found.
int RunFind(CommandContext& context);
// Check names are joined by commas in one word because SplitArguments refuses an option given
// twice: "--only spaces,numbers" works, while "--only spaces --only numbers" is a usage error. The
// value of --quotes is a style's own marks, as QuoteStyleOption reads it. Any finding makes the
// status 1, so --skip also decides whether a script calling qa sees success.
int RunQa(CommandContext& context);
// LINE is counted from 1, as for replace. The scores set what --min lets through: the same
// original scores 100 and one that differs only by a speaker's name 99, so "--min 100" leaves only
// the exact ones, while the default of 70 lets in similar lines too. At most 9 come out even when
// more pass, and none at all gives status 1.
int RunSuggest(CommandContext& context);  // MemoryCommands.cpp
int RunTm(CommandContext& context);
// Options belong to the row, not to an action, so SplitArguments also accepts --note after list or
// remove, although only add has a use for it. A term has one line per translation: after adding
// two translations of a term, one remove drops both lines. Adding a pair that is already there
// changes its note instead of making a second line.
int RunGlossary(CommandContext& context);

namespace {

// Builds the rows with designated initialisers, which have to follow the order of CommandRow's
// fields; a field left out takes its default, and only list, page and pages set takesPageOptions.
// In options, {"--fast"} is a flag and {"--jobs", "N"} takes the next word as its value. The help
// is written by hand beside them, so a new option goes into options to be accepted, and into usage
// and details to be known to the user.
std::vector<CommandRow> MakeCatalogue()
{
    // The names have to differ, since FindCommand stops at the first match and a second row of the
    // same name would never be reached. Otherwise the order of the rows matters only to code that
    // walks the whole table. The vector copies its rows out of this braced list, so CommandRow has
    // to stay copyable.
    return {
        {
            .name = "list",
            .usage = "list NAME.scr [--readable]",
            .summary = "print a script's phrase list and its count label",
            .details = "Loads NAME.scr as choosing it in the desktop tool's file list does and\n"
                       "prints its phrase list, one line per phrase: the phrase's address in\n"
                       "brackets and its text as raw bytes (Shift-JIS, or Windows-1251 where it is\n"
                       "translated), then the count label (\"12 phrases\"). The line numbers that\n"
                       "replace and rename take count these lines from 1. The script's page\n"
                       "NAME.htm is written when it is missing, with the page options.\n"
                       "\n"
                       "  --readable   one line per phrase and nothing else, in UTF-8:\n"
                       "               LINE [ADDRESS] TEXT, the whole run as the page reads it\n"
                       "               (as Japanese while it is its original), then\n"
                       "               \" \u27F5 ORIGINAL\" when it differs from the original game\n",
            .options = {{"--readable"}},
            .run = RunList,
            .takesPageOptions = true,
        },
        {
            .name = "page",
            .usage = "page NAME.scr",
            .summary = "write one script's page",
            .details = "Writes the page of NAME.scr, NAME.htm, replacing any old one, with the\n"
                       "page options.\n",
            .options = {},
            .run = RunPage,
            .takesPageOptions = true,
        },
        {
            .name = "pages",
            .usage = "pages",
            .summary = "write the pages of all scripts",
            .details = "Writes the page of every compiled script (*.scr) of the folder, as the\n"
                       "desktop tool's Html menu does, with the page options. Each page is named\n"
                       "on stderr as it is written.\n",
            .options = {},
            .run = RunPages,
            .takesPageOptions = true,
        },
        {
            .name = "extract",
            .usage = "extract",
            .summary = "write every entry of \"message.arc\" as a .mes file",
            .details = "Reads \"message.arc\" and writes each of its entries as a compressed script\n"
                       "(a01.mes ...), as File > Extract does.\n",
            .options = {},
            .run = RunExtract,
        },
        {
            .name = "unpack",
            .usage = "unpack [NAME.mes]",
            .summary = "unpack one compressed script, or all of them and write all pages",
            .details = "With NAME.mes, unpacks that compressed script into its compiled script\n"
                       "(NAME.scr) and writes its page, as File > Unpack mes does; a relative\n"
                       "name is taken in the folder. Without a name, unpacks every *.mes of the\n"
                       "folder and then writes the pages of all scripts, as File > Unpack all mes\n"
                       "does.\n",
            .options = {},
            .run = RunUnpack,
        },
        {
            .name = "pack",
            .usage = "pack (--fast|--small) [--mes] [--arc] [--jobs N] [NAME.scr]",
            .summary = "pack the scripts into .mes files and \"message.arc\"",
            .details = "Codes compiled scripts into compressed scripts. --fast codes quickly,\n"
                       "--small as compactly as the coder can; one of them is needed.\n"
                       "\n"
                       "  --arc          build \"message.arc\" from all scripts directly, without\n"
                       "                 writing the .mes files (ARC > All Unpacked (fast direct),\n"
                       "                 All Packed (small direct))\n"
                       "  --mes --arc    write every .mes file too (ARC > All Unpacked (fast),\n"
                       "                 All Packed (small))\n"
                       "  NAME.scr       code only that script, into its .mes file (ARC > Pack\n"
                       "                 This); --mes and --arc then change nothing\n"
                       "  --jobs N       code on N threads (default: as many as the machine has,\n"
                       "                 at most ORVANE_JOBS when that is set); the files come out\n"
                       "                 byte for byte as on one thread\n",
            .options = {{"--fast"}, {"--small"}, {"--mes"}, {"--arc"}, {"--jobs", "N"}},
            .run = RunPack,
        },
        {
            .name = "generate",
            .usage = "generate [--jobs N]",
            .summary = "build \"message.arc\" from the .mes files as they are",
            .details = "Builds \"message.arc\" from the compressed scripts of the folder without\n"
                       "coding anything, as ARC > Generate does.\n"
                       "\n"
                       "  --jobs N   read the scripts on N threads, as pack --jobs does\n",
            .options = {{"--jobs", "N"}},
            .run = RunGenerate,
        },
        {
            .name = "check",
            .usage = "check",
            .summary = "check every script for damage",
            .details = "Walks every compiled script of the folder as File > Check scripts does,\n"
                       "prints \"Error in file NAME\" for each damaged one (an opcode the format\n"
                       "does not define, an instruction cut off before its terminator, jump\n"
                       "instructions and address tables that do not pair up) and then a summary.\n"
                       "The exit status is 1 when some script is damaged.\n",
            .options = {},
            .run = RunCheck,
        },
        {
            .name = "replace",
            .usage = "replace NAME.scr LINE (--text TEXT | --text-file FILE) [--only-this] [--fit] [--quiet]",
            .summary = "replace a phrase, in every script or only there",
            .details = "The phrase editor on line LINE of the phrase list of NAME.scr (counted\n"
                       "from 1, as list prints it). The new text replaces the phrase after its\n"
                       "speaker's name, in every script that holds the same phrase, or only on\n"
                       "that line with --only-this; every jump address behind a change is\n"
                       "corrected, the pages of the changed scripts are written again and the\n"
                       "change is appended to \"update.log\".\n"
                       "\n"
                       "  --text TEXT       UTF-8 text, stored as Windows-1251 where it can be,\n"
                       "                    else as Shift-JIS; a character neither can hold is\n"
                       "                    refused\n"
                       "  --text-file FILE  the raw bytes of FILE, stored as they are\n"
                       "  --only-this       change only this phrase (\"Only this phrase\")\n"
                       "  --fit             lay --text out with Fit, so that the page reads it\n"
                       "                    exactly as typed\n"
                       "  --quiet           show no progress, only the closing count\n",
            .options = {{"--text", "TEXT"}, {"--text-file", "FILE"}, {"--only-this"}, {"--fit"}, {"--quiet"}},
            .run = RunReplace,
        },
        {
            .name = "rename",
            .usage = "rename NAME.scr LINE (--name TEXT | --name-file FILE) [--quiet]",
            .summary = "rename the speaker of a phrase in every script",
            .details = "The name editor on line LINE of the phrase list of NAME.scr: the speaker\n"
                       "whose name opens that phrase gets the new name in every phrase of every\n"
                       "script, with every jump address behind a change corrected and the pages\n"
                       "written again. Nothing is written to \"update.log\".\n"
                       "\n"
                       "  --name TEXT       UTF-8 text, stored as --text of replace stores it\n"
                       "  --name-file FILE  the raw bytes of FILE, stored as they are\n"
                       "  --quiet           show no progress, only the closing count\n",
            .options = {{"--name", "TEXT"}, {"--name-file", "FILE"}, {"--quiet"}},
            .run = RunRename,
        },
        {
            .name = "replay",
            .usage = "replay LOG [--yes] [--quiet]",
            .summary = "replay a change log record by record",
            .details = "The update dialog on the terminal: replays the change log LOG (another\n"
                       "translator's \"update.log\") onto the scripts of the log's folder, which\n"
                       "becomes the working folder. Each record's file, OLD and NEW text are shown\n"
                       "on stderr, and the answer is read from stdin: o (OK, apply it), s (Skip),\n"
                       "e (Exit) or t (switch \"This phrase only\"). The end of the input is Exit.\n"
                       "\n"
                       "  --yes     answer OK to every record, in the record's own scope; the\n"
                       "            whole replay is then one change of the folder (one undo)\n"
                       "  --quiet   show no progress; with --yes, not the records either\n",
            .options = {{"--yes"}, {"--quiet"}},
            .run = RunReplay,
        },
        {
            .name = "fit",
            .usage = "fit TEXT",
            .summary = "show how Fit stores a typed text and how the page reads it",
            .details = "Lays TEXT (UTF-8) out as the phrase editor's Fit does: in the fewest\n"
                       "two-byte units that the page reads exactly as typed, with full-width\n"
                       "forms for blanks and signs that cannot pair. Prints two lines: the\n"
                       "stored bytes in hex, then the page's reading. Look-alikes used for\n"
                       "characters no layout shows (\u00ab becomes \u201c) are named on stderr.\n"
                       "Exit status 1, with the character and its position on stderr, when a\n"
                       "character cannot be laid out at all.\n",
            .options = {},
            .run = RunFit,
        },
        {
            .name = "undo",
            .usage = "undo",
            .summary = "take back the newest change to the folder",
            .details = "Puts back the exact bytes of every file the newest change wrote (a\n"
                       "replace, a rename, a replayed record, an extract, unpack or pack run, the\n"
                       "pages) and removes the files it created, as the desktop tool's\n"
                       "Edit > Undo does. Refused, naming the file and changing nothing, when a\n"
                       "file is no longer the version the change wrote. The folder keeps at\n"
                       "least the last 100 changes in \".orvane/\". With nothing to undo the\n"
                       "exit status is 3.\n",
            .options = {},
            .run = RunUndo,
        },
        {
            .name = "redo",
            .usage = "redo",
            .summary = "make the change undone last again",
            .details = "Writes again the bytes of the oldest undone change, as Edit > Redo does;\n"
                       "refused, naming the file, when a file is no longer the version the undo\n"
                       "put back. A new change drops the changes a redo could bring back. With\n"
                       "nothing to redo the exit status is 3.\n",
            .options = {},
            .run = RunRedo,
        },
        {
            .name = "history",
            .usage = "history",
            .summary = "list the changes that undo and redo reach",
            .details = "Prints one line per change the folder's journal keeps, oldest first:\n"
                       "the time (UTC), the command, the caption (\"(undone)\" after one that\n"
                       "redo would bring back) and the files it wrote. A change whose state is\n"
                       "unreadable is named on stderr.\n",
            .options = {},
            .run = RunHistory,
        },
        {
            .name = "export",
            .usage = "export (--po|--xliff|--csv) [--out FILE | --split DIR] [--language CODE] [--translator NAME] "
                     "[--team NAME] [--source-as-target] [NAME.scr ...]",
            .summary = "write the text runs for translation tools (PO, XLIFF, CSV)",
            .details = "Writes every text run of the named scripts (all *.scr by default) whose\n"
                       "original has something to translate, against the original game kept in\n"
                       ".orvane/original, as File > Export translations... does: one entry per\n"
                       "run, named \"a01.scr:17\" (script and phrase number), with the original\n"
                       "text after the speaker's name as the source, the current text as the\n"
                       "translation when it differs, and the speaker, address and length as\n"
                       "comments; every speaker is an entry \"speaker\" of its own. Without a\n"
                       "kept original nothing is written (exit status 3). The PO header names\n"
                       "the game folder, the translator and the team, and its dates come from\n"
                       "the folder's history, so that an unchanged folder exports the same bytes.\n"
                       "Each file is written beside its name and renamed over it; a file of the\n"
                       "game or the tool (a script, .mes, page, message.arc, a change log,\n"
                       "rv.ini, anything in .orvane/) is refused (exit status 3).\n"
                       "\n"
                       "  --po, --xliff, --csv  the format: gettext PO, XLIFF 1.2 or CSV\n"
                       "  --out FILE            write one file (default: stdout)\n"
                       "  --split DIR           a folder per script, DIR/a01.scr/ru.po with its\n"
                       "                        template DIR/a01.scr/a01.pot (PO only), and the\n"
                       "                        speakers in DIR/speakers/; not the game folder\n"
                       "  --language CODE       the translation's language (default ru): the\n"
                       "                        file names, Language and Plural-Forms\n"
                       "  --translator NAME     Last-Translator (default: the account's name)\n"
                       "  --team NAME           Language-Team (default: the game folder's name)\n"
                       "  --source-as-target    XLIFF: untranslated units get their source as a\n"
                       "                        target in state needs-translation (for OmegaT)\n",
            .options = {{"--po"},
                        {"--xliff"},
                        {"--csv"},
                        {"--out", "FILE"},
                        {"--split", "DIR"},
                        {"--language", "CODE"},
                        {"--translator", "NAME"},
                        {"--team", "NAME"},
                        {"--source-as-target"}},
            .run = RunExport,
        },
        {
            .name = "import",
            .usage = "import (FILE|FOLDER)... [--language CODE] [--dry-run] [--fuzzy] [--fit] [--no-fit] [--refit] "
                     "[--quotes STYLE]",
            .summary = "write the translations of PO, XLIFF or CSV files into the scripts",
            .details = "Reads the exchange files (the format by the extension: .po, .xliff or\n"
                       ".xlf, .csv) and writes each translation into its run as the phrase\n"
                       "editor does with \"Only this phrase\": behind the speaker's name, every\n"
                       "jump address behind it corrected, the change appended to \"update.log\"\n"
                       "and the pages of the changed scripts written again; a speaker entry\n"
                       "renames the speaker everywhere. A FOLDER (a split export) stands for its\n"
                       "files of the language (a01.scr/ru.po ...); templates and other languages\n"
                       "are passed over and named. An entry is named by its msgctxt, else by a\n"
                       "\"#:\" reference, an XLIFF id or context group, or a CSV location, so the\n"
                       "files translate-toolkit converts import too. The text is laid out by Fit\n"
                       "(see fit), so that the page shows it as typed; where Fit cannot, it is\n"
                       "stored as the phrase editor stores it, and the count of such entries is\n"
                       "told. \\xNN in a text names a byte. An entry whose source is not the\n"
                       "run's original, that names no run, whose text cannot be stored or that\n"
                       "would outgrow the script buffer is refused, with FILE:LINE and why on\n"
                       "stdout, and the others are imported; only a file that cannot be read is\n"
                       "refused whole. One that reads as the run does now (as typed, or as the\n"
                       "page reads it, the form older exports wrote) changes nothing.\n"
                       "Everything is one change of the folder's history. Prints the counts:\n"
                       "changed, unchanged, skipped (empty or fuzzy), refused, and how many\n"
                       "changed runs still hold Japanese (mixed), and how many are typed with\n"
                       "double quotes other than the project's (--quotes; Fit stores every\n"
                       "double quote as « »). The exit status is 1 when an entry was refused.\n"
                       "\n"
                       "  --language CODE  the language of the files a FOLDER stands for (ru)\n"
                       "  --dry-run        judge every entry, write nothing\n"
                       "  --fuzzy          take fuzzy translations too\n"
                       "  --no-fit         store the text as the phrase editor does, without Fit\n"
                       "  --refit          lay out by Fit the unchanged runs the page does not\n"
                       "                   show as typed\n"
                       "  --fit            lay the translations out with Fit (the default)\n"
                       "  --quotes STYLE   the project's quotes: «» (default), „“ or “”\n",
            .options = {{"--language", "CODE"},
                        {"--dry-run"},
                        {"--fuzzy"},
                        {"--fit"},
                        {"--no-fit"},
                        {"--refit"},
                        {"--quotes", "STYLE"}},
            .run = RunImport,
        },
        {
            .name = "original",
            .usage = "original [set PATH]",
            .summary = "say what original game is kept, or set it",
            .details = "The untranslated game kept beside the work (in .orvane/original of the\n"
                       "folder), against which every phrase is shown and judged. Without words,\n"
                       "prints where it was taken from, when, and how many scripts and runs it\n"
                       "holds, or that none is kept. Extract and unpack of all .mes files keep\n"
                       "one on their own when none is kept yet and the game is not already\n"
                       "translated.\n"
                       "\n"
                       "  set PATH   keep the scripts of PATH, an archive (\"message.arc\") or a\n"
                       "             folder of compiled scripts, replacing any kept before\n",
            .options = {},
            .run = RunOriginal,
        },
        {
            .name = "stats",
            .usage = "stats [--json]",
            .summary = "count the translated, mixed, untranslated and neutral runs",
            .details = "Prints, for every compiled script of the folder (in the file list's\n"
                       "order) and for all of them, how many text runs there are and how many are\n"
                       "translated, mixed (Japanese letters left), untranslated and neutral\n"
                       "(nothing to translate), with the translated share of the runs to\n"
                       "translate. A run is judged on its text after the speaker's tag, against\n"
                       "its original when one is kept in .orvane/original, else by its letters.\n"
                       "\n"
                       "  --json   one JSON object: {\"scripts\":[{\"name\":...,\"runs\":...,\n"
                       "           \"translated\":...,\"mixed\":...,\"untranslated\":...,\n"
                       "           \"neutral\":...}, ...],\"total\":{...}}\n",
            .options = {{"--json"}},
            .run = RunStats,
        },
        {
            .name = "find",
            .usage = "find PATTERN [--status untranslated|mixed|translated|neutral] [--json]",
            .summary = "find runs by their text, their original's or their address",
            .details = "Prints every run of every script whose readable text, or whose\n"
                       "original's, contains PATTERN (Latin and Cyrillic letters without regard\n"
                       "to case, \u0451 taken for \u0435), or that lies at the address PATTERN\n"
                       "names in hex (0x1a2b or 1a2b), as NAME.scr:LINE [ADDRESS] TEXT, in the\n"
                       "file list's and the phrase list's order. The exit status is 1 when\n"
                       "nothing matches.\n"
                       "\n"
                       "  --status STATUS  only runs of that status\n"
                       "  --json           a JSON array of {\"script\", \"line\", \"address\",\n"
                       "                   \"text\", \"original\" (null without an original),\n"
                       "                   \"status\"}\n",
            .options = {{"--status", "STATUS"}, {"--json"}},
            .run = RunFind,
        },
        {
            .name = "qa",
            .usage = "qa [--json] [--only NAME,...] [--skip NAME,...] [--max-length N] [--quotes STYLE]",
            .summary = "check the translation of every script",
            .details = "Runs the translation checks over every script and prints each finding as\n"
                       "NAME.scr:LINE [ADDRESS] CHECK: MESSAGE, by script, line and check. All\n"
                       "checks but unshowable read the text as it was typed; unshowable reads\n"
                       "what the page shows. The checks:\n"
                       "\n"
                       "  untranslated    a run still as the original has it\n"
                       "  mixed           Japanese letters left in a translated run\n"
                       "  inconsistent    one original translated otherwise elsewhere, at every place\n"
                       "  speaker         a tag renamed in two ways; a tag the page cannot show\n"
                       "  brackets        brackets and quotes that do not pair up\n"
                       "  quotes-style    quotes not of the project's style, Japanese corner brackets\n"
                       "  punctuation     an end, ? or ! in only one of original and translation\n"
                       "  spaces          blanks at an end, doubled, before , . ! ? : ; …, after («\n"
                       "  repeated-word   the same word twice in a row\n"
                       "  numbers         numbers in digits other than the original's\n"
                       "  latin-letters   Latin look-alike letters inside a Russian word\n"
                       "  length          longer than --max-length, or than twice the original\n"
                       "  spelling        words neither the dictionary nor spelling.dic knows\n"
                       "  unshowable      text the page will not show as typed\n"
                       "  glossary        a term of glossary.csv not as the glossary has it\n"
                       "\n"
                       "Glossary needs a kept original. Spelling uses Hunspell's ru_RU\n"
                       "dictionary and the team's own words, one a line in spelling.dic in the\n"
                       "game folder (UTF-8). The exit status is 1 when there is any finding.\n"
                       "\n"
                       "  --only NAME,...   run only the checks named\n"
                       "  --skip NAME,...   leave out the checks named\n"
                       "  --max-length N    a translation longer than N readable characters\n"
                       "  --quotes STYLE    the double quotes: «» (default), „“ or “”\n"
                       "  --json            a JSON array of {\"check\", \"script\", \"line\",\n"
                       "                    \"address\", \"message\"}\n",
            .options = {{"--json"},
                        {"--only", "NAME,..."},
                        {"--skip", "NAME,..."},
                        {"--max-length", "N"},
                        {"--quotes", "STYLE"}},
            .run = RunQa,
        },
        {
            .name = "suggest",
            .usage = "suggest NAME.scr LINE [--min SCORE] [--json]",
            .summary = "offer translations of like originals from the translation memory",
            .details = "Prints the translations the translation memory offers for the run at\n"
                       "phrase LINE of NAME.scr, best first, at most 9: those of every other\n"
                       "translated run whose original (after the speaker's tag) is the same, at\n"
                       "100, and of similar ones, scored 0..100 by the edit distance on\n"
                       "characters with the speakers' names and the glossary's terms masked, so\n"
                       "that a line differing only by a name scores 99. The memory holds the\n"
                       "game's own pairs (with a kept original) and the TMX files added with\n"
                       "\"tm add\". Each suggestion is SCORE  SOURCE  TRANSLATION, SOURCE being\n"
                       "NAME.scr:LINE or the memory file's name, then its original with what\n"
                       "differs from this run's marked \u27EAso\u27EB. The exit status is 1 when\n"
                       "nothing is offered.\n"
                       "\n"
                       "  --min SCORE   the least score offered, 0..100 (70 unless given)\n"
                       "  --json        a JSON array of {\"text\", \"score\", \"source\",\n"
                       "                \"original\", \"differs\": [{\"start\", \"length\"}, ...]}\n"
                       "                (the differing parts of \"original\", in characters)\n",
            .options = {{"--min", "SCORE"}, {"--json"}},
            .run = RunSuggest,
        },
        {
            .name = "tm",
            .usage = "tm (add FILE.tmx | list | remove NAME.tmx | export FILE.tmx)",
            .summary = "add, list, remove or export translation-memory files (TMX)",
            .details = "The translation memory's files, TMX 1.4b of Japanese (ja, ja-JP) to\n"
                       "Russian (ru, ru-RU), kept in .orvane/tm/ so that the folder travels whole.\n"
                       "\n"
                       "  add FILE.tmx      reads FILE.tmx and copies it into the memory under its\n"
                       "                    own name, replacing a file of that name; a segment in\n"
                       "                    another language is refused with its line\n"
                       "  list              each memory file and its number of units\n"
                       "  remove NAME.tmx   removes that file from the memory (exit status 1 when\n"
                       "                    there is none)\n"
                       "  export FILE.tmx   writes the game's own pairs, the original of every\n"
                       "                    translated run and its translation, each once, as\n"
                       "                    TMX for the next game\n",
            .options = {},
            .run = RunTm,
        },
        {
            .name = "glossary",
            .usage = "glossary (add TERM TRANSLATION [--note NOTE] | list | remove TERM | import FILE.tbx)",
            .summary = "keep the team's glossary, glossary.csv",
            .details = "The team's glossary is glossary.csv in the game folder (UTF-8 CSV under\n"
                       "the header term,translation,note, one line per term and translation),\n"
                       "shared with the game. qa's glossary check finds a translated run whose\n"
                       "original holds a term and whose translation holds none of the term's\n"
                       "translations in any form; suggest masks the terms as names.\n"
                       "\n"
                       "  add TERM TRANSLATION [--note NOTE]   adds the line (an existing line of\n"
                       "                                       the same pair gets the note)\n"
                       "  list                                 each line: TERM, TRANSLATION and\n"
                       "                                       NOTE, parted by tabs\n"
                       "  remove TERM                          removes every line of TERM (exit\n"
                       "                                       status 1 when there is none)\n"
                       "  import FILE.tbx                      adds the Japanese to Russian pairs\n"
                       "                                       of a TBX termbase it lacks\n",
            .options = {{"--note", "NOTE"}},
            .run = RunGlossary,
        },
    };
}

}  // namespace

// Hands out the one table by reference. FindCommand returns pointers into it and
// CommandContext::row can hold one for as long as a command runs, so rows must not be added or
// removed once it is built: a vector that grows moves its elements and would leave those pointers
// dangling. The const return type keeps callers from doing so.
const std::vector<CommandRow>& CommandCatalogue()
{
    // Built on the first call rather than at program start, so even a static initialiser in
    // another file gets a complete table. The language runs this initialisation once, also when
    // several threads arrive together. MakeCatalogue must not call back into this function,
    // because entering the initialisation again while it runs is undefined behaviour.
    static const std::vector<CommandRow> catalogue = MakeCatalogue();
    // The table has static storage, so the reference outlives the call and stays good until the
    // program's statics are destroyed at exit.
    return catalogue;
}

// Looks the command up by its exact name, with case counting: "Pack" and "pac" both give null, and
// so does an empty name, as every row has a name. The caller has to test for null before it reads
// the row or calls its run. The search is linear, which costs little for a table this short.
const CommandRow* FindCommand(std::string_view name)
{
    // The row is taken by reference because its address is returned; with a copy as the loop
    // variable, the pointer would dangle as soon as the function returned.
    for (const CommandRow& row : CommandCatalogue()) {
        // Compares whole names, not beginnings: "pages" passes over the row "page" and stops at
        // its own, so the two may stand in either order.
        if (row.name == name) return &row;
    }
    // An unknown name is not reported here, so the caller chooses the message and the exit status.
    return nullptr;
}

}  // namespace orvane::cli
