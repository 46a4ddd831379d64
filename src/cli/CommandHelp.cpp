// The help texts of orvane-cli, all in one place: the usage line, the one-line
// summary and the longer description of every command, the common page
// options, the exit statuses and the version text.
#include "cli/CommandHelp.h"

#include <array>

namespace orvane::cli {

namespace {

// Begins with a blank because UsageOf appends it straight to an entry's usage: "page NAME.scr"
// becomes "page NAME.scr [--anchors 1..4] ...". Entries that end in kTakesPageOptions leave these
// words out of their own usage, or the line would show them twice. kPageOptionsText explains the
// same three options, so a change to one of them touches both texts.
constexpr std::string_view kPageOptions = " [--anchors 1..4] [--ext 1..4|jpg|png|gif|bmp] [--height TEXT]";
// Gives the bare last value of an entry a readable name. Only list, page and pages set it; the
// other entries stop after their details and leave the member at its default.
constexpr bool kTakesPageOptions = true;

// One entry per command: name, usage, summary, details and, where it applies, the page-options
// mark. The name is the key, compared exactly with Command::name, so a command renamed on one side
// only loses its summary and details and falls back to its registered usage. The order of entries
// is not seen by the user, as the lists follow the order of the commands passed in. std::array
// deduces its length, so a new entry needs no count, but each must be spelled CommandHelp{...}.
// Each details text ends in a newline, because CommandHelpPage may append a section right after
// it.
constexpr std::array kTexts = {
    CommandHelp{
        "list",
        "list NAME.scr [--readable]",
        "print a script's phrase list and its count label",
        "Loads NAME.scr as choosing it in the desktop tool's file list does and\n"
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
        kTakesPageOptions,
    },
    CommandHelp{
        "page",
        "page NAME.scr",
        "write one script's page",
        "Writes the page of NAME.scr, NAME.htm, replacing any old one, with the\n"
        "page options.\n",
        kTakesPageOptions,
    },
    CommandHelp{
        "pages",
        "pages",
        "write the pages of all scripts",
        "Writes the page of every compiled script (*.scr) of the folder, as the\n"
        "desktop tool's Html menu does, with the page options. Each page is named\n"
        "on stderr as it is written.\n",
        kTakesPageOptions,
    },
    CommandHelp{
        "extract",
        "extract",
        "write every entry of \"message.arc\" as a .mes file",
        "Reads \"message.arc\" and writes each of its entries as a compressed script\n"
        "(a01.mes ...), as File > Extract does.\n",
    },
    CommandHelp{
        "unpack",
        "unpack [NAME.mes]",
        "unpack one compressed script, or all of them and write all pages",
        "With NAME.mes, unpacks that compressed script into its compiled script\n"
        "(NAME.scr) and writes its page, as File > Unpack mes does; a relative\n"
        "name is taken in the folder. Without a name, unpacks every *.mes of the\n"
        "folder and then writes the pages of all scripts, as File > Unpack all mes\n"
        "does.\n",
    },
    CommandHelp{
        "pack",
        "pack (--fast|--small) [--mes] [--arc] [NAME.scr]",
        "pack the scripts into .mes files and \"message.arc\"",
        "Codes compiled scripts into compressed scripts. --fast codes quickly,\n"
        "--small as compactly as the coder can; one of them is needed.\n"
        "\n"
        "  --arc          build \"message.arc\" from all scripts directly, without\n"
        "                 writing the .mes files (ARC > All Unpacked (fast direct),\n"
        "                 All Packed (small direct))\n"
        "  --mes --arc    write every .mes file too (ARC > All Unpacked (fast),\n"
        "                 All Packed (small))\n"
        "  NAME.scr       code only that script, into its .mes file (ARC > Pack\n"
        "                 This); --mes and --arc then change nothing\n",
    },
    CommandHelp{
        "generate",
        "generate",
        "build \"message.arc\" from the .mes files as they are",
        "Builds \"message.arc\" from the compressed scripts of the folder without\n"
        "coding anything, as ARC > Generate does.\n",
    },
    CommandHelp{
        "check",
        "check",
        "check every script for damage",
        "Walks every compiled script of the folder as File > Check scripts does,\n"
        "prints \"Error in file NAME\" for each damaged one (an opcode the format\n"
        "does not define, an instruction cut off before its terminator, jump\n"
        "instructions and address tables that do not pair up) and then a summary.\n"
        "The exit status is 1 when some script is damaged.\n",
    },
    CommandHelp{
        "replace",
        "replace NAME.scr LINE (--text TEXT | --text-file FILE) [--only-this] [--fit] [--quiet]",
        "replace a phrase, in every script or only there",
        "The phrase editor on line LINE of the phrase list of NAME.scr (counted\n"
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
    },
    CommandHelp{
        "rename",
        "rename NAME.scr LINE (--name TEXT | --name-file FILE) [--quiet]",
        "rename the speaker of a phrase in every script",
        "The name editor on line LINE of the phrase list of NAME.scr: the speaker\n"
        "whose name opens that phrase gets the new name in every phrase of every\n"
        "script, with every jump address behind a change corrected and the pages\n"
        "written again. Nothing is written to \"update.log\".\n"
        "\n"
        "  --name TEXT       UTF-8 text, stored as --text of replace stores it\n"
        "  --name-file FILE  the raw bytes of FILE, stored as they are\n"
        "  --quiet           show no progress, only the closing count\n",
    },
    CommandHelp{
        "fit",
        "fit TEXT",
        "show how Fit stores a typed text and how the page reads it",
        "Lays TEXT (UTF-8) out as the phrase editor's Fit does: in the fewest\n"
        "two-byte units that the page reads exactly as typed, with full-width\n"
        "forms for blanks and signs that cannot pair. Prints two lines: the\n"
        "stored bytes in hex, then the page's reading. Look-alikes used for\n"
        "characters no layout shows (\u00ab becomes \u201c) are named on stderr.\n"
        "Exit status 1, with the character and its position on stderr, when a\n"
        "character cannot be laid out at all.\n",
    },
    CommandHelp{
        "export",
        "export (--po|--xliff|--csv) [--out FILE | --split DIR] [NAME.scr ...]",
        "write the text runs for translation tools (PO, XLIFF, CSV)",
        "Writes every text run of the named scripts (all *.scr by default) whose\n"
        "original has something to translate, against the original game kept in\n"
        ".orvane/original, as File > Export translations... does: one entry per\n"
        "run, named \"a01.scr:17\" (script and phrase number), with the original\n"
        "text after the speaker's name as the source, the current text as the\n"
        "translation when it differs, and the speaker, address and length as\n"
        "comments; every speaker is an entry \"speaker\" of its own. Without a\n"
        "kept original nothing is written (exit status 3).\n"
        "\n"
        "  --po, --xliff, --csv  the format: gettext PO, XLIFF 1.2 or CSV\n"
        "  --out FILE            write one file (default: stdout)\n"
        "  --split DIR           one file per script (DIR/a01.po ...) and the\n"
        "                        speakers in DIR/speakers.po\n",
    },
    CommandHelp{
        "import",
        "import FILE... [--dry-run] [--fuzzy] [--fit]",
        "write the translations of PO, XLIFF or CSV files into the scripts",
        "Reads the exchange files (the format by the extension: .po, .xliff or\n"
        ".xlf, .csv) and writes each translation into its run as the phrase\n"
        "editor does with \"Only this phrase\": behind the speaker's name, every\n"
        "jump address behind it corrected, the change appended to \"update.log\"\n"
        "and the pages of the changed scripts written again; a speaker entry\n"
        "renames the speaker everywhere. An entry whose source is not the run's\n"
        "original, that names no run, whose text cannot be stored or that would\n"
        "outgrow the script buffer is refused, with FILE:LINE and why on stdout;\n"
        "one that reads as the run does now changes nothing. Everything is one\n"
        "change of the folder's history. Prints the counts: changed, unchanged,\n"
        "skipped (empty or fuzzy), refused. The exit status is 1 when an entry\n"
        "was refused.\n"
        "\n"
        "  --dry-run   judge every entry, write nothing\n"
        "  --fuzzy     take fuzzy translations too\n"
        "  --fit       lay the translations out with Fit (see fit)\n",
    },
    CommandHelp{
        "original",
        "original [set PATH]",
        "say what original game is kept, or set it",
        "The untranslated game kept beside the work (in .orvane/original of the\n"
        "folder), against which every phrase is shown and judged. Without words,\n"
        "prints where it was taken from, when, and how many scripts and runs it\n"
        "holds, or that none is kept. Extract and unpack of all .mes files keep\n"
        "one on their own when none is kept yet and the game is not already\n"
        "translated.\n"
        "\n"
        "  set PATH   keep the scripts of PATH, an archive (\"message.arc\") or a\n"
        "             folder of compiled scripts, replacing any kept before\n",
    },
    CommandHelp{
        "replay",
        "replay LOG [--yes] [--quiet]",
        "replay a change log record by record",
        "The update dialog on the terminal: replays the change log LOG (another\n"
        "translator's \"update.log\") onto the scripts of the log's folder, which\n"
        "becomes the working folder. Each record's file, OLD and NEW text are shown\n"
        "on stderr, and the answer is read from stdin: o (OK, apply it), s (Skip),\n"
        "e (Exit) or t (switch \"This phrase only\"). The end of the input is Exit.\n"
        "\n"
        "  --yes     answer OK to every record, in the record's own scope; the\n"
        "            whole replay is then one change of the folder (one undo)\n"
        "  --quiet   show no progress; with --yes, not the records either\n",
    },
    CommandHelp{
        "undo",
        "undo",
        "take back the newest change to the folder",
        "Puts back the exact bytes of every file the newest change wrote (a\n"
        "replace, a rename, a replayed record, an extract, unpack or pack run, the\n"
        "pages) and removes the files it created, as the desktop tool's\n"
        "Edit > Undo does. Refused, naming the file and changing nothing, when a\n"
        "file is no longer the version the change wrote. The folder keeps at\n"
        "least the last 100 changes in \".orvane/\".\n",
    },
    CommandHelp{
        "redo",
        "redo",
        "make the change undone last again",
        "Writes again the bytes of the oldest undone change, as Edit > Redo does;\n"
        "refused, naming the file, when a file is no longer the version the undo\n"
        "put back. A new change drops the changes a redo could bring back.\n",
    },
    CommandHelp{
        "history",
        "history",
        "list the changes that undo and redo reach",
        "Prints one line per change the folder's journal keeps, oldest first:\n"
        "the time (UTC), the command, the caption (\"(undone)\" after one that\n"
        "redo would bring back) and the files it wrote.\n",
    },
    CommandHelp{
        "stats",
        "stats [--json]",
        "count the translated, mixed, untranslated and neutral runs",
        "Prints, for every compiled script of the folder (in the file list's\n"
        "order) and for all of them, how many text runs there are and how many are\n"
        "translated, mixed (Japanese letters left), untranslated and neutral\n"
        "(nothing to translate), with the translated share of the runs to\n"
        "translate. A run is judged on its text after the speaker's tag, against\n"
        "its original when one is kept in .orvane/original, else by its letters.\n"
        "\n"
        "  --json   one JSON object: {\"scripts\":[{\"name\":...,\"runs\":...,\n"
        "           \"translated\":...,\"mixed\":...,\"untranslated\":...,\n"
        "           \"neutral\":...}, ...],\"total\":{...}}\n",
    },
    CommandHelp{
        "find",
        "find PATTERN [--status untranslated|mixed|translated|neutral] [--json]",
        "find runs by their text, their original's or their address",
        "Prints every run of every script whose readable text, or whose\n"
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
    },
    CommandHelp{
        "qa",
        "qa [--json] [--only NAME,...] [--max-length N]",
        "check the translation of every script",
        "Runs the translation checks over every script and prints each finding as\n"
        "NAME.scr:LINE [ADDRESS] CHECK: MESSAGE, by script, line and check. The\n"
        "checks: untranslated, mixed, unshowable, inconsistent, speaker,\n"
        "brackets, quotes-style, punctuation, spaces, length, and spelling\n"
        "(Hunspell's ru_RU dictionary), which runs only when --only names it. The\n"
        "exit status is 1 when there is any finding.\n"
        "\n"
        "  --only NAME,...   run only the checks named\n"
        "  --max-length N    a translation longer than N readable characters\n"
        "  --json            a JSON array of {\"check\", \"script\", \"line\",\n"
        "                    \"address\", \"message\"}\n",
    },
};

// The common opening of ProgramHelp and ProgramUsage. The continuation lines start with seven
// blanks, the width of "usage: ", so that the calls stand under each other. FullUsage spells out
// its own "usage: orvane-cli [-C DIR] " prefix, so a change to the options before COMMAND has to
// be made there as well.
constexpr std::string_view kCalls =
    "usage: orvane-cli [-C DIR] COMMAND [ARGUMENTS]\n"
    "       orvane-cli [-C DIR] COMMAND --help\n"
    "       orvane-cli help [COMMAND]\n"
    "       orvane-cli --version\n";

// Shown by ProgramHelp but left out of the shorter ProgramUsage. Status 4 is written out as a
// digit and has to agree with kExitBusy and with kExitStatuses below. The words on --wait describe
// CliShell::WaitForFolder, which prints its waiting line and returns true only after
// SetWaitForFolder(true).
constexpr std::string_view kIntroduction =
    "Works on the scripts of a game in DIR (default: the current directory) as\n"
    "the desktop tool orvane does in the folder it is started in. Messages go\n"
    "to stdout, progress lines and errors to stderr. File names given on the\n"
    "command line are names in DIR.\n"
    "\n"
    "A command that writes takes the folder's lock for its whole run and makes\n"
    "all its files appear at once, or none. When another Orvane holds the lock\n"
    "it is refused with exit status 4, naming that process; with --wait (before\n"
    "COMMAND, like -C) it says so once and waits.\n";

// Used by ProgramHelp for the program as a whole and by CommandHelpPage for a single command. It
// has no blank line of its own at the top, because both callers put one newline before it. Its
// first line names list, page and pages by hand, so a command that gains or loses
// kTakesPageOptions in the table must be added or dropped here too.
constexpr std::string_view kPageOptionsText =
    "Page options of list, page and pages; without them, those of \"rv.ini\" in DIR,\n"
    "else --anchors 4 --ext 1 --height 0:\n"
    "  --anchors 1..4    1 nothing, 2 no links, 3 no pictures, 4 everything\n"
    "  --ext 1..4|jpg|png|gif|bmp\n"
    "                    the extension written into picture tags\n"
    "  --height TEXT     the height limit of pictures, 0 for none\n";

// The digits are typed by hand and do not follow the constants in Command.h: 0 is kExitDone, 1 is
// both kExitFound and kExitNotLaidOut, 2 is kExitUsage, 3 is kExitError and 4 is kExitBusy. A
// command that begins to return 1 for a finding of its own belongs in the list in brackets.
constexpr std::string_view kExitStatuses =
    "Exit status:\n"
    "  0  done\n"
    "  1  findings or refusals (check found damage, qa a finding, find no run,\n"
    "     fit cannot lay a text out, import refused an entry)\n"
    "  2  usage error\n"
    "  3  input/output or input error (one line on stderr names the file),\n"
    "     or nothing to work on\n"
    "  4  the folder is held by another process\n";

// A command's words with its options: from its entry, else as registered.
std::string UsageOf(const Command& command)
{
    // Null means the table has no entry; the command then shows the usage it was registered with,
    // and no page options are added to it.
    const CommandHelp* help = FindCommandHelp(command.name);
    if (!help) return command.usage;
    // A copy, since the table is constexpr and the options are joined on at each call: "pages"
    // grows to "pages [--anchors 1..4] ...", while "undo" stays as it is.
    std::string usage(help->usage);
    if (help->takesPageOptions) usage += kPageOptions;
    return usage;
}

// The usage line that both CommandHelpPage and CommandUsage open with. For "undo" it reads "usage:
// orvane-cli [-C DIR] undo". It ends in a newline, so the callers can go on with whole lines.
std::string FullUsage(const Command& command)
{
    return "usage: orvane-cli [-C DIR] " + UsageOf(command) + "\n";
}

}  // namespace

// Searches kTexts from front to back for an exact, case-sensitive match, so of two entries with
// one name the second would never be found. The pointer leads into the static table: it stays
// valid for the whole run and is not the caller's to free. The name itself is read only during the
// call, so a view of a temporary string will do.
const CommandHelp* FindCommandHelp(std::string_view name)
{
    // Must be a reference: with a copy, the address returned below would belong to a loop variable
    // that is gone once the function returns.
    for (const CommandHelp& help : kTexts) {
        if (help.name == name) return &help;
    }
    // No match is an ordinary answer and not an error. "List" with a capital ends here, for
    // example. UsageOf, ProgramHelp and CommandHelpPage each test for null before they read the
    // entry, and a new caller has to do the same.
    return nullptr;
}

// Builds the long help in a fixed order: calls, introduction, one block per command, page options,
// exit statuses and a closing hint. The blocks keep the order of `commands`, so a table entry
// whose command is not in that list does not appear. With an empty list the "Commands:" heading
// stands with nothing under it.
std::string ProgramHelp(const std::vector<Command>& commands)
{
    std::string text(kCalls);
    // Each text constant ends its own last line, so one more newline makes exactly one blank line
    // between two sections. The newline in front of "Commands:" does the same after the
    // introduction.
    text += '\n';
    text += kIntroduction;
    text += "\nCommands:\n";
    for (const Command& command : commands) {
        // Needed here for the summary alone; UsageOf makes its own search for the words of the
        // command. Both searches use the same name, so the two lines come from the same entry.
        const CommandHelp* help = FindCommandHelp(command.name);
        text += "  ";
        text += UsageOf(command);
        text += '\n';
        // A command without an entry keeps its usage line and just lacks the summary. With an
        // entry, "undo" gives "  undo" and below it, six blanks in, "take back the newest change
        // to the folder".
        if (help) {
            text += "      ";
            text += help->summary;
            text += '\n';
        }
    }
    // Sets the command list off from the page options, which are explained once at this place
    // instead of under each of the commands whose usage lines show them.
    text += '\n';
    text += kPageOptionsText;
    text += '\n';
    text += kExitStatuses;
    text += "\n'orvane-cli help COMMAND' tells more about one command.\n";
    return text;
}

// The short form of ProgramHelp: the calls and one usage line per command, without summaries, page
// option texts or exit statuses. Both functions take the words from UsageOf, so they cannot
// disagree about what a command accepts.
std::string ProgramUsage(const std::vector<Command>& commands)
{
    std::string text(kCalls);
    // Follows the calls with no blank line between; the newline that ends kCalls is what puts this
    // heading on a line of its own.
    text += "commands:\n";
    for (const Command& command : commands) {
        text += "  ";
        text += UsageOf(command);
        text += '\n';
    }
    return text;
}

// Joins the usage line, a blank line and the details, then for a command with page options another
// blank line and their description. The usage line comes first because it can be built for any
// command, with or without a table entry.
std::string CommandHelpPage(const Command& command)
{
    std::string text = FullUsage(command);
    const CommandHelp* help = FindCommandHelp(command.name);
    // Leaves before the blank line is added, so a command known only by its registration gets the
    // bare usage line and no empty space after it.
    if (!help) return text;
    text += '\n';
    text += help->details;
    // The same mark made UsageOf add the options to the first line, so a page that shows
    // "[--anchors 1..4]" at the top also explains it at the end. The help of "page" has this
    // section; that of "undo" stops after its details.
    if (help->takesPageOptions) {
        text += '\n';
        text += kPageOptionsText;
    }
    return text;
}

// Two lines: how the command is called and where to read more. The hint uses the registered name,
// so it is printed for a command without a table entry too, where CommandHelpPage then has only
// the usage line to show.
std::string CommandUsage(const Command& command)
{
    // FullUsage has already ended its line, so the hint starts on a new one. It also returns a
    // std::string, which lets the literals be joined with +.
    return FullUsage(command) + "'orvane-cli help " + command.name + "' tells more.\n";
}

// Puts the version in as it is given, without checking its form: "2.0" makes the first line
// "orvane-cli 2.0", and an empty view leaves "orvane-cli " with its blank at the end.
std::string VersionText(std::string_view version)
{
    // The text is grown with += because std::string and std::string_view have no operator+ between
    // them before C++26.
    std::string text = "orvane-cli ";
    text += version;
    // Opens with the newline that ends the version line, so `version` must not bring one of its
    // own, or a blank line would come before the license.
    text += "\n"
            "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

}  // namespace orvane::cli
