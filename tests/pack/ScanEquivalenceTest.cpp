// The production search of small mode must give the reference scan's bytes
// on every input; these inputs aim at each way the scan can stop.
#include "pack/Coder.h"
#include "pack/Decoder.h"

#include "TestData.h"

#include <gtest/gtest.h>

#include <random>

namespace orvane::test {
namespace {

void ExpectSameAsReference(const Bytes& script, const std::string& what)
{
    const Bytes packed = Pack(script, PackMode::Small);
    ASSERT_EQ(packed, Pack(script, PackMode::SmallReference)) << what;
    Bytes decoded;
    ASSERT_TRUE(Decode(packed, decoded)) << what;
    ASSERT_EQ(decoded, script) << what;
}

// Runs of random bytes with random lengths: the run checks find 17 at once,
// and the bytes after each run meet many equal candidates.
Bytes RandomRuns(std::size_t length, unsigned maxRun, std::uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes bytes;
    while (bytes.size() < length)
        bytes.insert(bytes.end(), 1 + random() % maxRun, static_cast<std::uint8_t>(random() % 4));
    bytes.resize(length);
    return bytes;
}

// From index 4096 on, stretches that repeat the bytes `distance` back, three
// distances long, so that candidates grow to their floor(d / 2) limit.
Bytes RepeatsAtDistance(std::size_t distance, std::size_t length)
{
    Bytes bytes = NoRepeatBytes(length);
    for (std::size_t start = 4096; start + 3 * distance < length; start += 5 * distance + 97) {
        for (std::size_t i = start; i < start + 3 * distance; ++i) bytes[i] = bytes[i - distance];
    }
    return bytes;
}

// Blocks stored at ring position 0 (indexes 4095 and 8191) and repeated at
// several distances, whole and in part.
Bytes RepeatsOfRingPositionZero(std::uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes bytes = RandomBytes(9500, 16, seed, 0x40);
    for (const std::size_t start : {std::size_t{4095}, std::size_t{8191}}) {
        for (int copy = 0; copy < 6; ++copy) {
            const std::size_t to = start + 4 + random() % 1200;
            const std::size_t count = 2 + random() % 40;
            for (std::size_t i = 0; i < count && to + i < bytes.size(); ++i) bytes[to + i] = bytes[start + i];
        }
    }
    return bytes;
}

// Period-3 bytes with scattered changes, so the oldest candidate keeps
// failing late.
Bytes MutatedPeriod(const std::string& pattern, std::size_t length, unsigned every, std::uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes bytes = Repeated(pattern, length);
    for (std::size_t i = 0; i < length; i += 1 + random() % every) bytes[i] = static_cast<std::uint8_t>(random() % 8);
    return bytes;
}

// Random bytes, a run long enough that no window search happens in it, and
// random bytes again: the first searches after the run find the window moved
// on by the whole run at once, and their many short candidates just behind
// its start must be gone from the chains.
Bytes RandomRunRandom(std::size_t run)
{
    const auto seed = static_cast<std::uint32_t>(run);
    Bytes bytes = RandomBytes(5000, 16, seed, 0x40);
    bytes.insert(bytes.end(), run, 0x7f);
    const Bytes after = RandomBytes(3000, 16, seed + 1, 0x40);
    bytes.insert(bytes.end(), after.begin(), after.end());
    return bytes;
}

TEST(ScanEquivalence, LongRunsAndShortPeriods)
{
    ExpectSameAsReference(RandomRunRandom(1500), "random bytes around a run of 1500");
    ExpectSameAsReference(RandomRunRandom(3000), "random bytes around a run of 3000");
    ExpectSameAsReference(Bytes(9000, 0x00), "one long run");
    ExpectSameAsReference(RandomRuns(9000, 40, 1), "random runs");
    ExpectSameAsReference(RandomRuns(9000, 3, 2), "short runs");
    ExpectSameAsReference(Repeated("ab", 9000), "period 2");
    ExpectSameAsReference(Repeated("abc", 9000), "period 3");
    ExpectSameAsReference(Repeated("abcd", 8500), "period 4");
    ExpectSameAsReference(MutatedPeriod("abc", 9000, 60, 3), "period 3, mutated");
    ExpectSameAsReference(MutatedPeriod("ab", 9000, 25, 4), "period 2, mutated");
}

TEST(ScanEquivalence, LowEntropyDataAcross4096And8192)
{
    for (const unsigned alphabet : {2u, 3u, 4u, 16u, 256u}) {
        for (const std::size_t length : {4097u, 4098u, 4113u, 8193u, 8400u}) {
            ExpectSameAsReference(RandomBytes(length, alphabet, alphabet * 7919 + static_cast<unsigned>(length)),
                                  "alphabet " + std::to_string(alphabet) + ", " + std::to_string(length) + " bytes");
        }
    }
}

TEST(ScanEquivalence, RepeatsThatHitTheHalfDistanceLimit)
{
    for (const std::size_t distance : {4u, 5u, 6u, 7u, 15u, 16u, 33u, 34u, 35u, 100u, 1000u, 4000u}) {
        ExpectSameAsReference(RepeatsAtDistance(distance, 9000), "distance " + std::to_string(distance));
    }
}

TEST(ScanEquivalence, RepeatsOfBytesAtRingPositionZero)
{
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        ExpectSameAsReference(RepeatsOfRingPositionZero(seed), "seed " + std::to_string(seed));
    }
}

// Random bytes over a few letters crowd every pair chain, so the scan soon
// walks the longer chains too; over four letters the 8- and 12-byte keys are
// many, and their hashed chains hold strangers.
TEST(ScanEquivalence, ScriptsOfFewLettersWalkTheLongerChains)
{
    for (const unsigned alphabet : {2u, 3u, 4u}) {
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            ExpectSameAsReference(RandomBytes(24000, alphabet, seed, 'a'),
                                  std::to_string(alphabet) + " letters, seed " + std::to_string(seed));
        }
    }
}

// Few letters with long repeats laid over them: the best grows through
// every key length, and repeats 4096 and 4095 bytes back start at the ring's
// write position and just after it.
TEST(ScanEquivalence, RepeatsAcrossTheRingsWritePositionAmongFewLetters)
{
    for (const std::size_t distance : {4096u, 4095u, 4094u, 2048u, 40u, 34u, 33u}) {
        Bytes bytes = RandomBytes(20000, 2, static_cast<std::uint32_t>(distance), 'a');
        for (std::size_t start = 4200; start + 64 < bytes.size(); start += 997) {
            for (std::size_t i = start; i < start + 24 + start % 40; ++i) bytes[i] = bytes[i - distance];
        }
        ExpectSameAsReference(bytes, "distance " + std::to_string(distance));
    }
}

TEST(ScanEquivalence, ScriptsOfFewLettersEndingInsideACandidate)
{
    const Bytes base = RandomBytes(12000, 2, 11, 'a');
    for (std::size_t length = 11980; length <= 12000; ++length) {
        ExpectSameAsReference(Bytes(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(length)),
                              std::to_string(length) + " bytes");
    }
}

TEST(ScanEquivalence, ScriptsEndingInsideACandidate)
{
    // Cut a repetitive script at every length near a point where candidates
    // reach the end of the script.
    const Bytes base = MutatedPeriod("xyzxy", 4200, 40, 9);
    for (std::size_t length = 4096; length <= 4140; ++length) {
        ExpectSameAsReference(Bytes(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(length)),
                              std::to_string(length) + " bytes");
    }
}

}  // namespace
}  // namespace orvane::test
