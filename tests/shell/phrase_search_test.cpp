// The phrase search over raw blocks: checked against a plain byte-by-byte
// search of the folded text over random blocks, where the vector scan, its
// tail and the candidates past the limit all get their turn.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "machine/scramble.h"
#include "services/upper_case.h"
#include "shell/phrase_search.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

size_t Find(const std::string& upperPhrase, const std::string& text, bool scrambled = false) {
    PhraseSearch search(upperPhrase, scrambled);
    std::vector<uint8_t> bytes = Bytes(text);
    return search.Next(bytes.data(), bytes.size(), 0, bytes.size());
}

// What a stored byte reads as, by the rules of the text and not of the
// search's tables.
uint8_t Reference(uint8_t stored, bool scrambled) {
    if (scrambled && stored != 10 && stored != 13) stored = UnscrambleByte(stored);
    return UpperCaseCode(stored);
}

size_t ReferenceNext(const std::string& phrase, const std::vector<uint8_t>& bytes, size_t from, size_t limit,
                     bool scrambled) {
    for (size_t i = from; i < limit && i + phrase.size() <= bytes.size(); ++i) {
        bool same = true;
        for (size_t k = 0; same && k < phrase.size(); ++k) {
            same = Reference(bytes[i + k], scrambled) == static_cast<uint8_t>(phrase[k]);
        }
        if (same) return i;
    }
    return limit;
}

}  // namespace

TEST(PhraseSearch, FoldsOnlyTheLettersAToZ) {
    struct Case {
        const char* what;
        std::string phrase, text;
        size_t at;
    };
    const Case cases[] = {
        {"lower case text", "LIVE", "the live text", 4},
        {"mixed case inside a word", "LIVE", "ALiVeness", 1},
        {"digits and signs as they are", "A-1", "xa-1", 1},
        {"an accented letter is not folded", "\x90", "\x82", std::string::npos},
        {"the same accented byte", "\x82", "x\x82", 1},
        {"a blank run", "   ", "a  b   c", 4},
        {"a blank run longer than any", "    ", "a  b   c", std::string::npos},
        {"the phrase at the very end", "END", "the end", 4},
        {"longer than the text", "LONGER", "long", std::string::npos},
        {"the first of two", "AB", "xxabxxab", 2},
        {"an empty phrase is nowhere", "", "abc", std::string::npos},
    };
    for (const Case& c : cases) {
        const size_t found = Find(c.phrase, c.text);
        EXPECT_EQ(found == c.text.size() ? std::string::npos : found, c.at) << c.what;
    }
}

TEST(PhraseSearch, ScrambledTextIsSearchedInItsPlainBytes) {
    std::string stored;
    for (char c : std::string("Call the Lantern Maker\r\n")) stored += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    EXPECT_EQ(Find("LANTERN", stored, true), 9u);
    EXPECT_EQ(Find("LANTERN", stored, false), stored.size()) << "the stored bytes hold no letters of it";
    // Line ends stay plain in a scrambled text.
    EXPECT_EQ(Find("MAKER\r", stored, true), 17u);
    // 'i' has two stored forms; both are found.
    EXPECT_EQ(Find("I", std::string(1, '\x1A'), true), 0u);
    EXPECT_EQ(Find("I", std::string(1, static_cast<char>(203)), true), 0u);
}

// Random blocks over a small alphabet with both cases, line ends, bytes
// above 127 and the stored forms of letters, so that matches are frequent
// and lie everywhere: at the start, across every sixteen-byte step, near
// the limit and in the tail.
TEST(PhraseSearch, AgreesWithAPlainSearchOverRandomBlocks) {
    std::mt19937 random(2024);
    const std::string alphabet = std::string("aAbB \r\n") + "\x82\x90" + static_cast<char>(ScrambleByte('A')) +
                                 static_cast<char>(ScrambleByte('a')) + static_cast<char>(ScrambleByte(' ')) + '\x1A';
    auto pick = [&](size_t n) {
        std::string s;
        for (size_t k = 0; k < n; ++k) s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        const bool scrambled = round % 2 == 1;
        std::vector<uint8_t> block = Bytes(pick(random() % 120));
        std::string phrase;
        for (size_t k = 0, n = 1 + random() % 4; k < n; ++k) {
            phrase += static_cast<char>(Reference(static_cast<uint8_t>(alphabet[random() % alphabet.size()]), scrambled));
        }
        const size_t from = block.empty() ? 0 : random() % (block.size() + 1);
        const size_t limit = from + random() % (block.size() + 2);
        PhraseSearch search(phrase, scrambled);
        ASSERT_EQ(search.Next(block.data(), block.size(), from, limit),
                  ReferenceNext(phrase, block, from, limit, scrambled))
            << "round " << round;
    }
}
