// Finding a phrase in a block of stored bytes the way Find compares text:
// in upper case (only the letters a to z fold), and in scrambled text on
// the plain bytes, without building a string per line.
//
//   PhraseSearch search(UpperCase(phrase), scrambled);
//   size_t at = search.Next(block, size, from, limit);   // limit: none found
//
// A block is scanned sixteen bytes at a time for two of the phrase's bytes
// (the rarest ones, each in every stored form it can take); only where both
// sit at the right distance is the whole phrase compared.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class PhraseSearch {
public:
    // `upperPhrase` as UpperCase leaves it. In a scrambled text every stored
    // byte but CR and LF stands for its UnscrambleByte.
    PhraseSearch(std::string_view upperPhrase, bool scrambled);

    size_t size() const { return phrase_.size(); }
    // The plain byte, in upper case, that a stored byte is compared as.
    uint8_t Folded(uint8_t stored) const { return folded_[stored]; }

    // The first index i with from <= i < limit at which the phrase starts
    // and ends within bytes[0, size); `limit` when there is none. An empty
    // phrase is found nowhere.
    size_t Next(const uint8_t* bytes, size_t size, size_t from, size_t limit) const;

private:
    // The stored bytes that fold to the phrase's byte at one position.
    struct Probe {
        size_t offset = 0;
        std::array<uint8_t, 4> forms{};
        int count = 0;
    };

    bool MatchesAt(const uint8_t* at) const;
    Probe ProbeAt(size_t offset) const;
    size_t NextScalar(const uint8_t* bytes, size_t from, size_t last) const;

    std::string phrase_;
    std::array<uint8_t, 256> folded_{};
    Probe first_, second_;
    bool findable_ = false;   // every byte of the phrase has a stored form
    bool vectorised_ = false; // both probes have at most four forms
};
