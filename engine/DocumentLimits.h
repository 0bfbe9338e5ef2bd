#pragma once

#include <cstddef>

// The sizes that bound a document, in bytes, each with where it comes from. Every part of the program
// that checks one reads it here.
namespace lintaro {

// The scan counts offsets in 16 bits and takes a text's length plus one as a signed 16-bit value: an
// offset past this one overflows it ("Integer overflow").
inline constexpr std::size_t LargestCompareOffset = 32767;

// So the longest text Compare takes is one byte shorter.
inline constexpr std::size_t MaxCompareLength = LargestCompareOffset - 1;

// The open command refuses a larger file before loading it ("Maximum file size is 32K."): the largest
// size a signed 16-bit count holds.
inline constexpr std::size_t MaxOpenSize = 32767;

// The text control holds no more: a file whose text (with CR LF line breaks) would be longer is refused
// while loading ("Text greater than 32K"), and typing or pasting stops here, so that every document can
// be compared, saved and opened again.
inline constexpr std::size_t MaxLoadSize = 32758;

} // namespace lintaro
