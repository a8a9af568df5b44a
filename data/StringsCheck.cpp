#include "data/StringsCheck.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/core/Texts.h"
#include "engine/core/XmlDocument.h"

namespace lh {
namespace {

/// The next character of UTF-8 `text` at `at` (advanced past it); U+FFFD for a broken sequence.
char32_t NextCharacter(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int more = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (more < 0) return U'\uFFFD';
  char32_t c = more == 0 ? lead : lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) >> 6) != 0x2) return U'\uFFFD';
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return c;
}

std::string CodePoint(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

void CheckShownKeys(const Resources& resources, const Texts& texts, std::vector<DataError>& problems) {
  const Texts::Table* english = texts.Find(Texts::kReference);
  if (!english) return;
  for (const char* folder : {"Templates", "Scenes"}) {
    for (const std::string& path : resources.ListTree(folder, ".xml")) {
      const std::string file = resources.FileOf(path, ".xml").string();
      try {
        const auto text = resources.ReadText(path);
        if (!text) continue;
        XmlDocument xml(file, *text);
        for (const pugi::xpath_node& found : xml.Doc().select_nodes("//*[@textKey]")) {
          const pugi::xml_node node = found.node();
          const std::string key = node.attribute("textKey").value();
          if (!english->entries.contains(key)) {
            problems.emplace_back(file, xml.LineOf(node), "textKey",
                                  Echo(key) + " is no key of the English table " + english->file);
          }
        }
      } catch (const DataError&) {
        // A malformed template is reported by the template check.
      }
    }
  }
}

}  // namespace

std::vector<DataError> StringsCheck::Run(const Resources& resources) {
  Texts texts;
  texts.Load(resources);
  std::vector<DataError> problems = texts.Problems();
  CheckShownKeys(resources, texts, problems);
  return problems;
}

std::vector<DataError> StringsCheck::Glyphs(const Resources& resources) {
  std::vector<DataError> problems;
  Texts texts;
  texts.Load(resources);
  const bool started = TTF_WasInit() == 0 && TTF_Init() == 0;
  for (const std::string& path : resources.ListTree("Fonts", ".ttf")) {
    const std::string fontFile = resources.FileOf(path, ".ttf").string();
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 24);
    if (!font) continue;  // the media check names a font that does not open
    for (const Texts::Table& table : texts.Tables()) {
      for (const auto& [key, entry] : table.entries) {
        for (size_t at = 0; at < entry.text.size();) {
          const char32_t c = NextCharacter(entry.text, at);
          if (c == U'\n' || TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) continue;
          problems.emplace_back(table.file, entry.line, key,
                                "the font " + path + " cannot draw " + CodePoint(c) + " of " + Echo(entry.text));
          break;  // one problem per text and font
        }
      }
    }
    TTF_CloseFont(font);
  }
  if (started) TTF_Quit();
  return problems;
}

}  // namespace lh
