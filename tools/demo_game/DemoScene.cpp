#include "DemoScene.h"

#include "Random.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::demo {

namespace {

// Runs are planned well below the phrase list's 1000 lines; a big scene puts
// more stage directions between its lines instead of more lines.
constexpr std::size_t kPlannedRuns = 880;
// Blocks stop a little before the limit, since a choice adds several runs.
constexpr std::size_t kRunsBeforeStop = kMaxRunsPerScript - 40;
constexpr std::size_t kTablesBeforeStop = kMaxTablesPerScript - 4;
// Bytes of the shortest untranslated sentence behind a translated line.
constexpr std::size_t kShortestUntranslated = 24;

// Opcodes whose operand runs to 0xFF 0xFF and that the demo fills with plain
// numeric parameters.
constexpr std::array<std::uint8_t, 11> kParameterOpcodes = {0x06, 0x0B, 0x0E, 0x0F, 0x12, 0x20,
                                                            0x21, 0x27, 0x29, 0x2C, 0x46};
// Screen effects (fades, shakes, flashes), also ending with 0xFF 0xFF.
constexpr std::array<std::uint8_t, 6> kEffectOpcodes = {0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33};
// Opcodes whose operand runs to the next 0xFF.
constexpr std::array<std::uint8_t, 6> kThroughByteOpcodes = {0x2A, 0x82, 0x85, 0x88, 0xF3, 0xF6};

std::string Format(const char* pattern, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

class SceneComposer {
public:
    explicit SceneComposer(const ScenePlan& plan)
        : plan_(plan), random_(plan.seed), bytesPerRun_(std::max<std::size_t>(1, plan.targetSize / kPlannedRuns))
    {
        const std::size_t gotoSize = 4 + plan.nextScene.size();
        closingGotoSize_ = !plan.nextScene.empty() && plan.targetSize >= gotoSize + 64 ? gotoSize : 0;
        builder_.Reserve(std::min(plan.targetSize, kBufferCapacity));
    }

    ComposedScript Compose()
    {
        Opening();
        Body();
        Closing();
        ComposedScript script;
        ScriptBuilder::ScriptPair pair = builder_.FinishWithOriginal(&script.layout);
        script.bytes = std::move(pair.script);
        script.original = std::move(pair.original);
        script.translatedRuns = std::move(translatedRuns_);
        return script;
    }

private:
    // A table named by a 0x13 of the opening and placed behind the closing "Goto".
    struct PendingTable {
        Label label;
        std::size_t entries;
    };

    // ------------------------------------------------------------ the budget

    std::size_t Reserved() const
    {
        std::size_t bytes = closingGotoSize_;
        for (const PendingTable& table : pending_) bytes += 1 + 8 * table.entries;
        return bytes;
    }

    // Writes one part of the scene, or nothing when it would not fit.
    template <class Part>
    bool TryWrite(Part&& part)
    {
        const ScriptBuilder::Checkpoint checkpoint = builder_.Save();
        const std::size_t pendingBefore = pending_.size();
        part();
        if (builder_.size() + Reserved() <= plan_.targetSize) return true;
        builder_.Restore(checkpoint);
        pending_.resize(pendingBefore);
        while (!translatedRuns_.empty() && translatedRuns_.back().run >= builder_.textRunCount()) {
            translatedRuns_.pop_back();
        }
        return false;
    }

    // ------------------------------------------------------------- structure

    void Opening()
    {
        TryWrite([this] { SceneStart(); });
        if (random_.Percent(55)) TryWrite([this] { SceneIndexReference(); });
        if (random_.Percent(15)) TryWrite([this] { EmptyMenu(); });
    }

    void Body()
    {
        int misses = 0;
        while (misses < 4 && builder_.textRunCount() < kRunsBeforeStop) {
            // Once something did not fit, only single lines are tried, to
            // fill the rest of the budget closely.
            const bool fitted = misses > 0 ? TryWrite([this] { DialogueLine(); }) : TryWrite([this] { AnyBlock(); });
            if (!fitted) ++misses;
        }
    }

    void Closing()
    {
        if (closingGotoSize_ != 0) builder_.ScriptLink(0x03, 0x00, plan_.nextScene, 0x00);
        for (const PendingTable& table : pending_) IndexTable(table);
    }

    void AnyBlock()
    {
        const unsigned roll = random_.Below(100);
        if (roll < 80) return DialogueLine();
        if (roll < 84) return SceneChange();
        if (roll < 90) return FlagBranch();
        if (roll < 92) return SkipAhead();
        if (roll < 95 && builder_.tableCount() < kTablesBeforeStop) return Choice();
        if (roll < 96) return Flashback();
        StageDirections(random_.Between(1, 4));
    }

    // ---------------------------------------------------------------- blocks

    void SceneStart()
    {
        builder_.OneByte(0x22);
        builder_.Picture(0x00, BackgroundName());
        Music();
        ScreenEffect();
    }

    // An index of the scene's lines (for the backlog and the save screen),
    // kept behind the closing "Goto"; now and then an index without entries.
    void SceneIndexReference()
    {
        const Label table = builder_.NewLabel();
        const std::size_t entries = random_.Percent(20) ? 0 : random_.Between(2, 10);
        const std::uint8_t operands[] = {0x02, static_cast<std::uint8_t>(entries)};
        builder_.TableReference(operands, table);
        pending_.push_back({table, entries});
    }

    // A menu that offers nothing: a 0x13 whose table, with count 0, follows at once.
    void EmptyMenu()
    {
        const Label table = builder_.NewLabel();
        const std::uint8_t operands[] = {0x00};
        builder_.TableReference(operands, table);
        builder_.Table(table, {});
    }

    void IndexTable(const PendingTable& table)
    {
        const int runs = static_cast<int>(std::max<std::size_t>(1, builder_.textRunCount()));
        std::vector<TableEntry> entries;
        for (std::size_t i = 0; i < table.entries; ++i) {
            entries.push_back({NearbyRun{-random_.Between(1, runs)}, NearbyRun{-random_.Between(1, runs)}});
        }
        builder_.Table(table.label, entries);
    }

    // One line of dialogue or narration with what goes with it. `at`, when
    // given, is bound to the text run itself, so that jumps land on text.
    void DialogueLine(std::optional<Label> at = std::nullopt)
    {
        const Speaker* speaker = PickSpeaker();
        if (speaker && random_.Percent(70)) Voice(*speaker);
        if (random_.Percent(10)) ShowSprite();
        if (random_.Percent(20)) Direction();
        if (at) builder_.Bind(*at);
        WriteRun(LineText(speaker));
        const unsigned after = random_.Below(100);
        if (after < 60) {
            Wait();
        } else if (after < 70) {
            builder_.OneByte(0xFF);
        } else if (after < 74) {
            builder_.OneByte(0x22);
        }
        // A big scene keeps to its planned number of lines by putting more
        // stage directions between them.
        while (builder_.size() < builder_.textRunCount() * bytesPerRun_) Direction();
    }

    void SceneChange()
    {
        ScreenEffect();
        const std::uint8_t layer = random_.ByteBetween(0, 2);
        const std::string picture = random_.Percent(60) ? BackgroundName() : EventPictureName();
        builder_.Picture(layer, picture);
        if (random_.Percent(50)) Music();
        if (random_.Percent(8)) builder_.TextRun({});  // an empty message window between scenes
        DialogueLine();
    }

    // A jump on a flag to a line a little ahead or back.
    void FlagBranch()
    {
        const Target target = NearbyRun{random_.Percent(70) ? random_.Between(1, 6) : -random_.Between(1, 8)};
        if (random_.Percent(50)) {
            const Bytes condition = PlainOperands(1, 4);
            builder_.ConditionalJump(condition, target);
        } else {
            builder_.FieldJump(OperandFields(), target);
        }
        DialogueLine();
    }

    // An unconditional jump over the next few lines.
    void SkipAhead()
    {
        builder_.Jump(NearbyRun{random_.Between(2, 5)});
        DialogueLine();
    }

    // A menu: a 0x13 naming the table, the options as text runs, a jump over
    // the table, the table (option text, branch line) and the branches, which
    // meet again at a common line or leave for another scene.
    void Choice()
    {
        const int options = random_.Between(2, 4);
        const Label table = builder_.NewLabel();
        const Label join = builder_.NewLabel();
        std::vector<Label> optionLabels, branchLabels;
        std::vector<TableEntry> entries;
        for (int i = 0; i < options; ++i) {
            optionLabels.push_back(builder_.NewLabel());
            branchLabels.push_back(builder_.NewLabel());
            entries.push_back({optionLabels.back(), branchLabels.back()});
        }

        const std::uint8_t operands[] = {0x01, static_cast<std::uint8_t>(options)};
        builder_.TableReference(operands, table);
        for (const Label option : optionLabels) {
            builder_.Bind(option);
            WriteRun(OptionText());
        }
        const Label afterTable = builder_.NewLabel();
        builder_.Jump(afterTable);
        builder_.Table(table, entries);
        builder_.Bind(afterTable);

        for (int i = 0; i < options; ++i) {
            DialogueLine(branchLabels[i]);
            for (int lines = random_.Between(0, 3); lines > 0; --lines) DialogueLine();
            if (random_.Percent(20)) {
                builder_.ScriptLink(0x03, 0x00, OtherScene(), 0x00);  // this branch is a route of its own
            } else if (i + 1 < options) {
                builder_.Jump(join);
            }
        }
        DialogueLine(join);
    }

    // A call of another scene (a memory, a shared event), then the scene goes on.
    void Flashback()
    {
        builder_.ScriptLink(0x04, 0x01, OtherScene(), 0x00);
        DialogueLine();
    }

    void StageDirections(int count)
    {
        for (int i = 0; i < count; ++i) Direction();
    }

    // ------------------------------------------------------ single commands

    void Direction()
    {
        const unsigned roll = random_.Below(100);
        if (roll < 6) return Music();
        if (roll < 16) return SoundEffect();
        if (roll < 19) return StopSound();
        if (roll < 31) return ShowSprite();
        if (roll < 37) return HideSprite();
        if (roll < 49) return ScreenEffect();
        if (roll < 65) return Parameters();
        if (roll < 71) return FixedParameters();
        if (roll < 78) return FlagOperation();
        if (roll < 84) return Calculation();
        if (roll < 92) return ThroughByteCommand();
        if (roll < 96) return Wait();
        if (roll < 98) return builder_.OneByte(random_.Percent(50) ? 0x22 : 0xFF);
        builder_.Picture(0x01, EventPictureName());
    }

    void Voice(const Speaker& speaker)
    {
        std::string clip = "v";
        clip.append(speaker.voiceTag).append(plan_.voiceTag).append(Format("%03d", ++voiceClips_ % 1000));
        builder_.UpToPair(0x02, {}, AsBytes(clip));
    }

    void Music() { builder_.UpToPair(0x14, {}, AsBytes(Format("bgm%02d", random_.Between(1, 24)))); }

    void SoundEffect() { builder_.UpToPair(0x15, {}, AsBytes(Format("se%03d", random_.Between(1, 180)))); }

    void StopSound() { builder_.UpToPair(0x16, {}, NumericOperands(0, 1)); }

    void ShowSprite()
    {
        const Speaker& who = random_.Pick(Cast());
        std::string sprite = "st_";
        for (const char letter : who.roman) sprite += static_cast<char>(letter | 0x20);
        sprite += static_cast<char>('1' + random_.Below(4));
        Bytes body{random_.ByteBetween(0, 2)};  // position on the screen
        const ByteView name = AsBytes(sprite);
        body.insert(body.end(), name.begin(), name.end());
        builder_.UpToPair(0x24, {}, body);
    }

    void HideSprite() { builder_.UpToPair(0x25, {}, Bytes{random_.ByteBetween(0, 2)}); }

    void ScreenEffect()
    {
        const std::uint8_t opcode = random_.Pick(kEffectOpcodes);
        builder_.UpToPair(opcode, {}, NumericOperands(1, 4));
    }

    void Parameters()
    {
        const std::uint8_t opcode = random_.Pick(kParameterOpcodes);
        builder_.UpToPair(opcode, {}, NumericOperands(0, 6));
    }

    // 0x05 and 0x0A: two fixed bytes first. When the second of them is 0xFF,
    // the next 0xFF already closes the pair.
    void FixedParameters()
    {
        const std::uint8_t opcode = random_.Percent(50) ? 0x05 : 0x0A;
        if (random_.Percent(20)) return builder_.PairClosedByFixedByte(opcode, random_.ByteBetween(0, 0x40));
        const std::uint8_t fixed[] = {random_.ByteBetween(0, 0x40), random_.ByteBetween(0, 0xFE)};
        builder_.UpToPair(opcode, fixed, NumericOperands(0, 4));
    }

    // 0x07: a flag bank, then a field that takes 3 bytes from 0xF0 on (its
    // other two bytes may even be 0xFF), then values up to the 0xFF.
    void FlagOperation()
    {
        Bytes field;
        if (random_.Percent(45)) {
            field.push_back(random_.Percent(30) ? 0xF0 : random_.ByteBetween(0xF1, 0xFE));
            field.push_back(AnyByte());
            field.push_back(AnyByte());
        } else {
            field.push_back(random_.ByteBetween(0, 0xEF));
        }
        const std::uint8_t bank = random_.ByteBetween(0, 0x0F);
        builder_.FlagOperation(bank, field, PlainOperands(0, 2));
    }

    void Calculation()
    {
        const std::uint8_t first = random_.ByteBetween(0, 0x20);
        const std::uint8_t second = random_.ByteBetween(0, 0xFE);
        builder_.FieldList(first, second, OperandFields());
    }

    void ThroughByteCommand()
    {
        const std::uint8_t opcode = random_.Pick(kThroughByteOpcodes);
        builder_.UpToByte(opcode, PlainOperands(0, 5));
    }

    // 0x2B: mostly the short form; sometimes a wait with parameters.
    void Wait()
    {
        if (random_.Percent(75)) return builder_.SingleEndWait();
        Bytes body{random_.ByteBetween(0, 0xFE)};
        const Bytes more = NumericOperands(0, 2);
        body.insert(body.end(), more.begin(), more.end());
        builder_.UpToPair(0x2B, {}, body);
    }

    // ------------------------------------------------------------- operands

    // A byte inside a 3-byte field, where even 0xFF is passed over.
    std::uint8_t AnyByte() { return random_.Percent(10) ? 0xFF : random_.ByteBetween(0, 0xFE); }

    // Values for an operand that ends with the next 0xFF: anything below it.
    Bytes PlainOperands(int minimum, int maximum)
    {
        Bytes body;
        for (int count = random_.Between(minimum, maximum); count > 0; --count)
            body.push_back(random_.ByteBetween(0, 0xFE));
        return body;
    }

    // Numeric parameters for an operand that ends with 0xFF 0xFF; now and then
    // one of them is 0xFF on its own (a "none" value), never last and never
    // next to another 0xFF, so that only the closing pair ends the operand.
    Bytes NumericOperands(int minimum, int maximum)
    {
        Bytes body;
        const int count = random_.Between(minimum, maximum);
        for (int i = 0; i < count; ++i) {
            const bool loneEnd = i > 0 && i + 1 < count && body.back() != 0xFF && random_.Percent(8);
            body.push_back(loneEnd ? 0xFF : random_.ByteBetween(0, 0xFE));
        }
        return body;
    }

    // The operand fields of 0x0C and 0x10. The first field shows each form the
    // walk must tell apart: 0xF0 as a 1-byte field, a 3-byte field from 0xF1,
    // a plain small value.
    Bytes OperandFields()
    {
        Bytes fields;
        const int count = random_.Between(1, 4);
        for (int i = 0; i < count; ++i) {
            const unsigned form = random_.Below(100);
            if (form < 25) {
                ScriptBuilder::AppendOperandField(fields, 0xF0);
            } else if (form < 60) {
                const std::uint8_t opener = random_.ByteBetween(0xF1, 0xFE);
                const std::uint8_t second = AnyByte();
                const std::uint8_t third = AnyByte();
                ScriptBuilder::AppendOperandField(fields, opener, second, third);
            } else {
                ScriptBuilder::AppendOperandField(fields, random_.ByteBetween(0, 0xEF));
            }
        }
        return fields;
    }

    // ---------------------------------------------------------------- names

    std::string BackgroundName()
    {
        // bg012.bmp (9 bytes) or bg12.bmp (8 bytes): pictures with odd and
        // even name lengths, which the page writer pads differently.
        const int number = random_.Between(1, 60);
        return random_.Percent(50) ? Format("bg%03d.bmp", number) : Format("bg%02d.bmp", number);
    }

    std::string EventPictureName()
    {
        const int number = random_.Between(1, 40);
        return number < 10 && random_.Percent(50) ? Format("ev%d.jpg", number) : Format("cg_%02d.jpg", number);
    }

    const std::string& OtherScene() { return random_.Pick(plan_.scenes); }

    // ----------------------------------------------------------------- text

    const Speaker* PickSpeaker()
    {
        const auto cast = Cast();
        if (random_.Percent(plan_.mainSpeakerPercent)) return &cast.front();
        if (random_.Percent(45)) return nullptr;  // narration
        return &cast[1 + random_.Below(static_cast<std::uint32_t>(cast.size() - 1))];
    }

    // The text of a run, and for a translated one the text it had in the
    // untranslated game.
    struct RunText {
        Bytes text;
        std::optional<Bytes> original;
    };

    void WriteRun(const RunText& run)
    {
        if (run.original) return builder_.TranslatedTextRun(run.text, *run.original);
        builder_.TextRun(run.text);
    }

    // The run about to be written; a translated line is noted with its typed
    // text and keeps the speaker tag of its original, which the translators
    // leave as the game wrote it.
    RunText Written(Bytes prefix, const DemoLine& line, const Bytes& untranslatedBody)
    {
        RunText run;
        if (line.translated) {
            translatedRuns_.push_back({builder_.textRunCount(), prefix.size(), line.typed});
            run.original = prefix;
            run.original->insert(run.original->end(), untranslatedBody.begin(), untranslatedBody.end());
        }
        prefix.insert(prefix.end(), line.stored.begin(), line.stored.end());
        run.text = std::move(prefix);
        return run;
    }

    // The Japanese a translated line was made from: the stock original of a
    // stock line, else a sentence at least long enough to hold a few words.
    static Bytes UntranslatedBody(const DemoLine& line, bool spoken, std::size_t limit)
    {
        if (!line.translated) return {};
        const std::size_t length = std::min(limit, std::max(line.stored.size(), kShortestUntranslated));
        return OriginalOf(line.typed, length, spoken);
    }

    RunText LineText(const Speaker* speaker)
    {
        const bool translated = random_.Percent(plan_.translatedPercent);
        Bytes prefix;
        if (speaker) {
            const PrefixForm form = random_.Percent(97)                     ? plan_.prefixForm
                                    : plan_.prefixForm == PrefixForm::Ascii ? PrefixForm::FullWidth
                                                                            : PrefixForm::Ascii;
            prefix = SpeakerPrefix(*speaker, form);
        }
        const bool stock = random_.Percent(10);
        const bool spoken = speaker != nullptr;
        const std::size_t limit = kMaxRunBytes - prefix.size();
        const DemoLine body = stock ? StockLine(random_, translated) : LineBody(translated, spoken, limit);
        const Bytes untranslated = UntranslatedBody(body, spoken, limit);
        return Written(std::move(prefix), body, untranslated);
    }

    DemoLine LineBody(bool translated, bool spoken, std::size_t limit)
    {
        const unsigned shape = random_.Below(100);
        const int length = shape < 20   ? random_.Between(6, 24)
                           : shape < 65 ? random_.Between(24, 90)
                                        : random_.Between(90, 220);
        const std::size_t wanted = std::min<std::size_t>(limit, static_cast<std::size_t>(length));
        if (translated) return RussianLine(random_, wanted);
        return {JapaneseLine(random_, wanted, spoken && random_.Percent(50)), false, {}};
    }

    RunText OptionText()
    {
        const std::size_t length = random_.Between(10, 36);
        if (random_.Percent(plan_.translatedPercent)) {
            const DemoLine line = RussianLine(random_, length);
            // A choice's original is never shorter than a line's: the short
            // ones are too few to tell apart the choices made from them.
            return Written({}, line, OriginalOf(line.typed, std::max(length, kShortestUntranslated), false));
        }
        return {JapaneseLine(random_, length, false), std::nullopt};
    }

    const ScenePlan& plan_;
    Random random_;
    ScriptBuilder builder_;
    std::vector<PendingTable> pending_;
    std::vector<TypedRun> translatedRuns_;
    std::size_t bytesPerRun_;
    std::size_t closingGotoSize_ = 0;
    int voiceClips_ = 0;
};

}  // namespace

ComposedScript ComposeScene(const ScenePlan& plan)
{
    return SceneComposer(plan).Compose();
}

}  // namespace orvane::demo
