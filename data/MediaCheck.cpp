/*
 * Runs four passes over the resource tree, one per kind of media, which share a single problem
 * list and add to it in a fixed order. Each pass lists its files by extension and puts each
 * through the matching engine loader. A failure is recorded and the pass moves on, so one run
 * reports the bad files together.
 */
#include "data/MediaCheck.h"

#include <SDL.h>

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageLibrary.h"

namespace lh {
namespace {

void CheckPictures(const Resources& resources, std::vector<DataError>& problems) {
  for (const std::string& path : resources.ListTree("Textures", ".png")) {
    const std::string file = resources.FileOf(path, ".png").string();
    // Decoding is the whole test, so the surface is freed at once and one picture is held at a
    // time.
    SDL_Surface* picture = LoadPicture(file.c_str());
    if (!picture) {
      problems.emplace_back(file, 0, "", std::string("not a readable picture: ") + SDL_GetError());
      continue;
    }
    SDL_FreeSurface(picture);
  }
}

void CheckSounds(const Resources& resources, std::vector<DataError>& problems) {
  // The game's own mixer on the silent device: it decodes short sounds whole and opens music
  // tracks as it streams them.
  AudioSystem audio(resources, AudioOutput::Dummy);
  for (const char* extension : {".ogg", ".wav"}) {
    for (const std::string& path : resources.ListTree("Audios", extension)) {
      try {
        // Only the throw matters here; the catch sits inside the loop so that the next sound is
        // still tried.
        audio.Find(path);
      } catch (const DataError& e) {
        problems.push_back(e);
      }
    }
  }
}

void CheckFonts(const Resources& resources, std::vector<DataError>& problems) {
  const FontSession ttf;
  for (const std::string& path : resources.ListTree("Fonts", ".ttf")) {
    const std::string file = resources.FileOf(path, ".ttf").string();
    // When the font library itself did not start, the font counts as unreadable and the message
    // below carries the session's own problem instead of the SDL error.
    TTF_Font* font = ttf ? ttf->openFont(file.c_str(), 24) : nullptr;
    if (!font) {
      problems.emplace_back(file, 0, "", "not a readable font: " + (ttf ? std::string(SDL_GetError()) : ttf.Problem()));
      continue;
    }
    ttf->closeFont(font);
  }
}

void CheckAnimations(const Resources& resources, std::vector<DataError>& problems) {
  for (const std::string& path : resources.ListTree("Animations", ".xml")) {
    const std::string file = resources.FileOf(path, ".xml").string();
    try {
      const auto text = resources.ReadText(path, ".xml");
      // The parsed controller is dropped; a file whose text cannot be had is passed over without a
      // problem.
      if (text) AnimatorController::Parse(file, *text);
    } catch (const DataError& e) {
      problems.push_back(e);
    }
  }
}

}  // namespace

std::vector<DataError> MediaCheck::Run(const Resources& resources) {
  std::vector<DataError> problems;
  CheckPictures(resources, problems);
  CheckSounds(resources, problems);
  CheckFonts(resources, problems);
  CheckAnimations(resources, problems);
  return problems;
}

}  // namespace lh
