#pragma once
// --replay: the live page (playground.html, which the wasm preset builds) with a level embedded in it, which
// the page opens in place of its demo. The page plays the level itself, so no frame goes into the file.

#include <cstddef>
#include <ostream>
#include <string>

#include "level.h"

// The live page is about 1 MB; a file far larger is no page of ours.
constexpr size_t kMaxPageBytes = size_t{64} << 20;

// Where the page is, in that order: beside the playground, then where the wasm build writes it, when this build
// knows that. Empty when it is in neither.
std::string findLivePage(const std::string& selfDirectory);

// What to tell a user who has no page: where it was looked for and how to build it.
std::string missingPageMessage(const std::string& selfDirectory);

// The level's text as the page takes it: a picture scenery becomes art of one cell a pixel, as the page cannot
// read the level's folder; any other level goes as it is.
std::string embeddableLevel(const Level& level, const std::string& text);

// The page at `path`, read once as any input is (input_file.h), with its empty embedded-level script checked.
// Throws LevelError naming the path, or when the page holds no such script.
std::string readLivePage(const std::string& path);

// Writes the page with the level text as a JSON string in its embedded-level script, every '<', '>' and '&' written
// as \u003c, \u003e and \u0026, so that no title can end the script or open a comment. The text is escaped as it is
// written, so the page takes no more memory than the level. The level text is valid UTF-8, as the loader only takes
// such. Throws LevelError when the page holds no empty embedded-level script.
void writePageWithLevel(std::ostream& out, const std::string& page, const std::string& levelText);
std::string pageWithLevel(const std::string& page, const std::string& levelText);
