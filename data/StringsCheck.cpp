/*
 * Checks the text tables against the templates, scenes and fonts that use them, and collects the
 * findings as DataError records. Each of the three checks loads its own Texts and shares no state
 * with the others. Run and Fit walk the XML files through ForEachTemplate, while Glyphs walks the
 * fonts and decodes the texts with NextCharacter. Glyphs and Fit need a FontSession and return an
 * empty list without one, so an empty result from them does not prove that the texts were
 * examined.
 */
#include "data/StringsCheck.h"

#include <cstdio>
#include <map>
#include <utility>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/Resources.h"
#include "engine/core/Texts.h"
#include "engine/core/XmlDocument.h"
#include "engine/render/FontLibrary.h"

namespace lh {
namespace {

/// The next character of UTF-8 `text` at `at` (advanced past it); U+FFFD for a broken sequence.
char32_t NextCharacter(std::string_view text, size_t& at) {
  // The caller must make sure that `at` lies inside the text. At least this byte is consumed, so a
  // loop over a broken text still ends.
  const auto lead = static_cast<unsigned char>(text[at++]);
  // The high bits of the lead byte tell how many continuation bytes follow; -1 marks a byte that
  // cannot start a character.
  int more = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (more < 0) return U'\uFFFD';
  // The mask keeps the payload bits of the lead byte. For the bytes C3 A9, `more` is 1, C3 & 1F
  // gives 3, and the loop makes (3 << 6) | 29 = E9, which is U+00E9.
  char32_t c = more == 0 ? lead : lead & (0x3F >> more);
  for (; more > 0; --more) {
    // The offending byte is not consumed, so the next call reads it as a possible lead byte.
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

/// Every template and scene of the folder parsed, with its file name; malformed ones are skipped
/// (the template check reports them).
template <class Visit>
void ForEachTemplate(const Resources& resources, Visit&& visit) {
  for (const char* folder : {"Templates", "Scenes"}) {
    for (const std::string& path : resources.ListTree(folder, ".xml")) {
      try {
        const auto text = resources.ReadText(path);
        // The document is a temporary that dies when the visit returns, so a visitor must not keep
        // nodes of it.
        if (text) visit(XmlDocument(resources.FileOf(path, ".xml").string(), *text));
      } catch (const DataError&) {
      }
    }
  }
}

void CheckShownKeys(const Resources& resources, const Texts& texts, std::vector<DataError>& problems) {
  const Texts::Table* english = texts.Find(Texts::kReference);
  // Without the English table each key shown would be reported as unknown, so the comparison is
  // left out.
  if (!english) return;
  ForEachTemplate(resources, [&](const XmlDocument& xml) {
    for (const pugi::xpath_node& found : xml.Doc().select_nodes("//*[@textKey]")) {
      const pugi::xml_node node = found.node();
      const std::string key = node.attribute("textKey").value();
      if (!english->entries.contains(key)) {
        problems.emplace_back(xml.File(), xml.LineOf(node), "textKey",
                              Echo(key) + " is no key of the English table " + english->file);
      }
    }
  });
}

/// Width in pixels of one line of `text` in the font at resource path `font` (default: the bold
/// font the labels use), or −1 when the font cannot be opened.
class LineWidth {
 public:
  LineWidth(const Resources& resources, const FontLibrary& ttf) : resources_(resources), ttf_(ttf) {}
  ~LineWidth() {
    // Failed opens are kept as null, hence the test. The library reference must still be valid
    // here, so a LineWidth has to be destroyed before the FontSession it borrows from.
    for (auto& [key, font] : fonts_) {
      if (font) ttf_.closeFont(font);
    }
  }
  LineWidth(const LineWidth&) = delete;
  LineWidth& operator=(const LineWidth&) = delete;

  int operator()(const std::string& text, std::string font, int size) {
    if (font.empty()) font = resources_.ListTree("Fonts", ".ttf").empty() ? "" : resources_.ListTree("Fonts", ".ttf")[0];
    // Fonts are cached by path and pixel size, so one font at 24 and 32 takes two entries. A
    // failed open stays cached as null and is not tried again; each measurement with it gives -1.
    auto [it, added] = fonts_.try_emplace({font, size}, nullptr);
    if (added) it->second = ttf_.openFont(resources_.FileOf(font, ".ttf").string().c_str(), size);
    int w = 0, h = 0;
    if (!it->second || ttf_.sizeUtf8(it->second, text.c_str(), &w, &h) != 0) return -1;
    return w;
  }

 private:
  const Resources& resources_;
  const FontLibrary& ttf_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace

std::vector<DataError> StringsCheck::Run(const Resources& resources) {
  Texts texts;
  texts.Load(resources);
  // The problems found while loading come first, and those of the shown keys are appended to them.
  std::vector<DataError> problems = texts.Problems();
  CheckShownKeys(resources, texts, problems);
  return problems;
}

std::vector<DataError> StringsCheck::Glyphs(const Resources& resources) {
  std::vector<DataError> problems;
  Texts texts;
  texts.Load(resources);
  const FontSession ttf;
  if (!ttf) return problems;  // the media check names every font, and why none opens
  for (const std::string& path : resources.ListTree("Fonts", ".ttf")) {
    const std::string fontFile = resources.FileOf(path, ".ttf").string();
    TTF_Font* font = ttf->openFont(fontFile.c_str(), 24);
    if (!font) continue;  // the media check names a font that does not open
    for (const Texts::Table& table : texts.Tables()) {
      for (const auto& [key, entry] : table.entries) {
        // The loop has no step of its own because NextCharacter moves `at`.
        for (size_t at = 0; at < entry.text.size();) {
          const char32_t c = NextCharacter(entry.text, at);
          // A line break is not looked up in the font. A broken sequence arrives as U+FFFD and is
          // looked up like any other character.
          if (c == U'\n' || ttf->glyphIsProvided32(font, static_cast<Uint32>(c))) continue;
          problems.emplace_back(table.file, entry.line, key,
                                "the font " + path + " cannot draw " + CodePoint(c) + " of " + Echo(entry.text));
          break;  // one problem per text and font
        }
      }
    }
    ttf->closeFont(font);
  }
  return problems;
}

std::vector<DataError> StringsCheck::Fit(const Resources& resources) {
  std::vector<DataError> problems;
  Texts texts;
  texts.Load(resources);
  const Texts::Table* english = texts.Find(Texts::kReference);
  if (!english) return problems;
  const FontSession ttf;
  if (!ttf) return problems;  // the media check names every font, and why none opens
  {
    LineWidth width(resources, ttf.Library());
    ForEachTemplate(resources, [&](const XmlDocument& xml) {
      for (const pugi::xpath_node& found : xml.Doc().select_nodes("//Label[@textKey][@size]")) {
        const pugi::xml_node label = found.node();
        bool wrap = false;
        ParseBool(label.attribute("wrap").as_string("false"), wrap);
        // Only labels that neither wrap nor set an overflow mode other than "0" have a fixed width
        // to exceed.
        if (wrap || std::string_view(label.attribute("overflow").as_string("0")) != "0") continue;
        Vec2 size{};
        float fontSize = 32;
        if (!ParseVec2(label.attribute("size").value(), size) || size.x <= 0) continue;
        ParseFloat(label.attribute("fontSize").as_string("32"), fontSize);
        const std::string key = label.attribute("textKey").value();
        const std::string font = label.attribute("font").value();
        const int pixels = static_cast<int>(fontSize);
        const auto reference = english->entries.find(key);
        if (reference == english->entries.end()) continue;
        // A translation may be as wide as the English text even where that overruns the label.
        // With a label of 200 px and English at 230, a translation of 225 passes and one of 240 is
        // reported against 230. If the font does not open, `shown` is -1 and nothing is reported.
        const int allowed = std::max(static_cast<int>(size.x), width(reference->second.text, font, pixels));
        for (const Texts::Table& table : texts.Tables()) {
          const auto entry = table.entries.find(key);
          // The English table set the limit, and a key absent from a translation has no width to
          // measure.
          if (&table == english || entry == table.entries.end()) continue;
          const int shown = width(entry->second.text, font, pixels);
          if (shown <= allowed) continue;
          problems.emplace_back(xml.File(), xml.LineOf(label), key,
                                "the " + table.code + " text " + Echo(entry->second.text) + " is " +
                                    std::to_string(shown) + " px wide, the label " + std::to_string(allowed) +
                                    " px (" + table.file + " line " + std::to_string(entry->second.line) + ")");
        }
      }
    });
  }
  return problems;
}

}  // namespace lh
