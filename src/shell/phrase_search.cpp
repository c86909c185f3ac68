#include "shell/phrase_search.h"

#include <algorithm>
#include <cstring>

#include "machine/scramble.h"
#include "services/upper_case.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

// How common a plain upper-case byte is in text, higher for more common:
// the blank, then the letters in the order of their frequency in English,
// digits and punctuation, and the rest. The two rarest bytes of a phrase
// make the fewest false candidates.
int Commonness(uint8_t c) {
    static constexpr std::string_view kLetters = "ZQJXKVBPYGFWMUCLDRHSNIOATE";
    if (c == ' ') return 100;
    if (size_t at = kLetters.find(static_cast<char>(c)); at != std::string_view::npos) {
        return 60 + static_cast<int>(at);
    }
    if (c >= '0' && c <= '9') return 40;
    if (c == '.' || c == ',' || c == kCarriageReturn) return 50;
    if (c >= 32 && c < 127) return 30;
    return 10;
}

}  // namespace

PhraseSearch::PhraseSearch(std::string_view upperPhrase, bool scrambled) : phrase_(upperPhrase) {
    for (int s = 0; s < 256; ++s) {
        auto stored = static_cast<uint8_t>(s);
        // Line ends are stored plain in a scrambled text.
        bool plain = !scrambled || stored == kLineFeed || stored == kCarriageReturn;
        folded_[stored] = UpperCaseCode(plain ? stored : UnscrambleByte(stored));
    }
    if (phrase_.empty()) return;
    findable_ = true;
    for (char c : phrase_) {
        findable_ = findable_ && std::find(folded_.begin(), folded_.end(), static_cast<uint8_t>(c)) != folded_.end();
    }
    // The rarest byte, then the rarest at another offset (the same one for a
    // phrase of one byte).
    size_t rarest = 0, next = 0;
    auto rarer = [&](size_t a, size_t b) {
        return Commonness(static_cast<uint8_t>(phrase_[a])) < Commonness(static_cast<uint8_t>(phrase_[b]));
    };
    for (size_t i = 1; i < phrase_.size(); ++i) {
        if (rarer(i, rarest)) rarest = i;
    }
    next = rarest == 0 ? std::min<size_t>(1, phrase_.size() - 1) : 0;
    for (size_t i = 0; i < phrase_.size(); ++i) {
        if (i != rarest && rarer(i, next)) next = i;
    }
    first_ = ProbeAt(std::min(rarest, next));
    second_ = ProbeAt(std::max(rarest, next));
    vectorised_ = first_.count > 0 && second_.count > 0;
}

PhraseSearch::Probe PhraseSearch::ProbeAt(size_t offset) const {
    Probe probe;
    probe.offset = offset;
    const auto wanted = static_cast<uint8_t>(phrase_[offset]);
    for (int s = 0; s < 256; ++s) {
        if (folded_[static_cast<size_t>(s)] != wanted) continue;
        // More forms than the vector compare takes: the scalar loop serves.
        if (probe.count == static_cast<int>(probe.forms.size())) return Probe{offset, {}, 0};
        probe.forms[static_cast<size_t>(probe.count++)] = static_cast<uint8_t>(s);
    }
    return probe;
}

bool PhraseSearch::MatchesAt(const uint8_t* at) const {
    for (size_t k = 0; k < phrase_.size(); ++k) {
        if (folded_[at[k]] != static_cast<uint8_t>(phrase_[k])) return false;
    }
    return true;
}

size_t PhraseSearch::NextScalar(const uint8_t* bytes, size_t from, size_t last) const {
    for (size_t i = from; i <= last; ++i) {
        if (MatchesAt(bytes + i)) return i;
    }
    return SIZE_MAX;
}

size_t PhraseSearch::Next(const uint8_t* bytes, size_t size, size_t from, size_t limit) const {
    if (!findable_ || phrase_.size() > size) return limit;
    // The last index at which the whole phrase still fits.
    const size_t last = std::min(limit == 0 ? 0 : limit - 1, size - phrase_.size());
    if (limit == 0 || from > last) return limit;
    size_t i = from;
#if defined(__SSE2__)
    if (vectorised_) {
        auto matching = [](const Probe& p, __m128i v) {
            __m128i hit = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(p.forms[0])));
            for (int k = 1; k < p.count; ++k) {
                hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(p.forms[k]))));
            }
            return hit;
        };
        // Sixteen starts at a time while both probes' loads stay inside
        // the bytes; candidates past `last` are never looked at.
        for (; i + second_.offset + 16 <= size && i <= last; i += 16) {
            __m128i a, b;
            std::memcpy(&a, bytes + i + first_.offset, 16);
            std::memcpy(&b, bytes + i + second_.offset, 16);
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(matching(first_, a), matching(second_, b))));
            while (mask != 0) {
                const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
                if (at > last) return limit;
                if (MatchesAt(bytes + at)) return at;
                mask &= mask - 1;
            }
        }
    }
#endif
    if (i > last) return limit;
    const size_t at = NextScalar(bytes, i, last);
    return at == SIZE_MAX ? limit : at;
}
