// Creative Voice files (.VOC), the sound files of the DOS era.
//
// A 26-byte header (the signature "Creative Voice File", 1Ah, the offset of
// the first block, a version and its check word) is followed by blocks of a
// type byte and a 24-bit length. Played here: sound data (type 1) in 8-bit
// unsigned samples at the rate its time constant gives, its continuation
// (2), silence (3), the extended block (8) that gives the next sound data
// block a rate, a packing and stereo, and the newer sound data block (9)
// with 8-bit unsigned or 16-bit signed samples at any rate. Markers, texts
// and repeat blocks are passed over; type 0 or the end of the file ends the
// sound.
//
// The file is outside data: a block that says it is longer than the file
// is cut to what the file holds (a truncated file plays as far as it
// goes), and a file that would play for more than kMaxVocFrames frames in
// all is cut there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "companions/sound/sound.h"

inline constexpr uint64_t kMaxVocFrames = uint64_t{1} << 26;
// Rates beyond this are no sound but a broken header.
inline constexpr uint32_t kMaxVocRate = 1000000;

// True when the bytes start with the voice file signature.
bool IsVocFile(const uint8_t* data, size_t size);

// Decodes a voice file. False with `error` set when it is no voice file,
// its header is broken, a block holds sound in a packing not played here
// (the 2-, 3- and 4-bit ADPCM kinds, A-law, mu-law), a rate is out of
// range, or nothing in it plays at all; `sound` then holds nothing.
bool DecodeVoc(const uint8_t* data, size_t size, Sound& sound, std::string& error);
