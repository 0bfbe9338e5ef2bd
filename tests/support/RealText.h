#pragma once

#include "engine/CompareStart.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lintaro::test {

// Real prose for benchmarks and tests: the license texts that every Debian
// system carries in /usr/share/common-licenses (package base-files), held as
// the editor holds text, and copies of them changed as users change text.
// Every text returned has CR LF line breaks and at most `maxSize` bytes, cut
// after the last whole line that fits. Deterministic: the same arguments give
// the same bytes on every run.

// The named license files ("GPL-3", "Apache-2.0", "MPL-1.1", ...) one after
// another. Throws std::runtime_error when one cannot be read.
std::string LoadLicenses(std::initializer_list<std::string_view> names,
                         std::size_t maxSize = MaxCompareLength);

// `text` with `count` of its words (runs of letters) replaced by other words
// of the same text, one in each of `count` equal shares of its words, picked
// by `seed`, and each edited paragraph filled anew as an editor does, to the
// width of its longest line (see Reflow).
std::string ReplaceWords(const std::string& text, std::size_t count, std::uint32_t seed,
                         std::size_t maxSize = MaxCompareLength);

// `text` with every paragraph (a run of non-blank lines) wrapped anew at
// `width` columns: the spaces between words stay as they were, except where
// a line break now stands; the first line keeps its indentation and the
// following lines take that of the paragraph's second line.
std::string Reflow(const std::string& text, std::size_t width, std::size_t maxSize = MaxCompareLength);

} // namespace lintaro::test
