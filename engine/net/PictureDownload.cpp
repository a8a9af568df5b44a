/*
 * Turns downloaded bytes into a PNG file and a sprite that describes it. A worker job fetches the
 * data, runs it through checks ordered from cheap to costly (byte count, format, declared size,
 * full decode), saves the decoded pixels to the target file and posts the result to the
 * main-thread queue. The same decoding step serves the check that stores nothing. A result carries
 * either a sprite or an error text, and the callback is dropped if the downloader is gone.
 */
#include "engine/net/PictureDownload.h"

#include <system_error>
#include <utility>

#include <SDL.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/PictureHeader.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Sprite.h"

namespace lh {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

using Decoder = SDL_Surface* (*)(SDL_RWops*);

/// Only these two decoders of the image library face bytes from the network, called by name: its
/// general loader would pick a decoder by what it finds in the bytes. Null when the library is missing.
Decoder DecoderFor(const LoadedTable<ImageLibrary>& image, PictureFormat format) {
  if (!image) return nullptr;
  return format == PictureFormat::Png ? image->loadPngRw : image->loadJpgRw;
}

bool WithinSides(long width, long height, const PictureLimits& limits) {
  return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide;
}

std::string SizeProblem(long width, long height, const PictureLimits& limits) {
  return "the picture is " + std::to_string(width) + "x" + std::to_string(height) + " pixels; at most " +
         std::to_string(limits.maxSide) + " a side is accepted";
}

// Returns the decoded surface with `check` filled in, or null with only `check.error` set. A
// SurfacePtr owns the surface as soon as it exists, so a return after decoding cannot leak it.
SurfacePtr Decode(std::string_view bytes, const PictureLimits& limits, PictureCheck& check) {
  if (bytes.empty()) {
    check.error = "the picture is empty";
    return nullptr;
  }
  if (bytes.size() > limits.maxBytes) {
    check.error = "the picture is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return nullptr;
  }
  const auto format = PictureFormatOf(bytes);
  if (!format) {
    check.error = "not a picture: only PNG and JPEG pictures are accepted";
    return nullptr;
  }
  // The decoder makes room for the size the header declares before it reads any pixel, and a
  // small file can declare a huge one: the size is judged first.
  const auto declared = ReadPictureSize(bytes);
  if (!declared) {
    check.error = "not a picture: no readable size in its header";
    return nullptr;
  }
  if (!WithinSides(declared->width, declared->height, limits)) {
    check.error = SizeProblem(declared->width, declared->height, limits);
    return nullptr;
  }
  const auto& image = ImageLibrary::Get();
  const Decoder decode = DecoderFor(image, *format);
  if (!decode) {
    check.error = "the picture could not be read: " + image.Error();
    return nullptr;
  }
  // The stream reads `bytes` in place, so they must outlive the decoding.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    check.error = std::string("the picture could not be read: ") + SDL_GetError();
    return nullptr;
  }
  SurfacePtr surface(decode(rw));
  // The decoders leave the stream open, on failure too, so it is closed here before the result is
  // looked at.
  SDL_RWclose(rw);
  if (!surface) {
    check.error = std::string("not a picture: ") + SDL_GetError();
    return nullptr;
  }
  // The first test judged numbers read from the header; this one judges what the decoder produced.
  // With a maxSide of 4096, 4096x4096 passes and 4097x10 does not.
  if (!WithinSides(surface->w, surface->h, limits)) {
    check.error = SizeProblem(surface->w, surface->h, limits);
    return nullptr;
  }
  check.ok = true;
  check.width = surface->w;
  check.height = surface->h;
  return surface;
}

}  // namespace

PictureCheck CheckPicture(std::string_view bytes, const PictureLimits& limits) {
  PictureCheck check;
  Decode(bytes, limits, check);
  return check;
}

PictureCheck StorePicture(std::string_view bytes, const std::filesystem::path& file, const PictureLimits& limits) {
  PictureCheck check;
  SurfacePtr surface = Decode(bytes, limits, check);
  if (!surface) return check;
  std::error_code ec;
  // `ec` keeps a failure from throwing and is not looked at: if the folder is still missing, the
  // save below fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!SavePicturePng(surface.get(), file.string().c_str())) {
    // Decode has already set `ok`, so a failed write has to take it back. Width and height stay
    // filled in.
    check.ok = false;
    check.error = "the picture could not be written to " + file.string() + ": " + SDL_GetError();
  }
  return check;
}

PictureDownload::PictureDownload(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

// Tells answers already posted not to call back. The flag is not atomic, so destruction belongs on
// the game's thread.
PictureDownload::~PictureDownload() { *alive_ = false; }

void PictureDownload::Fetch(std::string url, std::filesystem::path file, std::string spritePath,
                            PictureLimits limits, Callback onDone, double timeoutSeconds) {
  worker_.Run([this, url = std::move(url), file = std::move(file), spritePath = std::move(spritePath), limits,
               onDone = std::move(onDone), timeoutSeconds, answer = queue_ ? queue_->Expect() : nullptr,
               alive = std::weak_ptr<bool>(alive_)]() mutable {
    HttpRequest request;
    request.url = url;
    request.maxBytes = limits.maxBytes;
    request.timeoutSeconds = timeoutSeconds;
    const HttpResponse response = HttpClient::Perform(request, &worker_.StopFlag());
    PictureResult result;
    if (!response.Ok()) {
      result.error = response.Report();
    } else {
      // Still on the worker, so decoding and writing do not hold up a frame.
      const PictureCheck check = StorePicture(response.body, file, limits);
      if (check.ok) {
        auto sprite = std::make_shared<Sprite>();
        sprite->path = spritePath;
        // "web/cat.png" gets the name "cat.png"; a path without a slash is its own name.
        const size_t slash = spritePath.find_last_of('/');
        sprite->name = slash == std::string::npos ? spritePath : spritePath.substr(slash + 1);
        sprite->file = file;
        sprite->width = check.width;
        sprite->height = check.height;
        result.sprite = std::move(sprite);
      } else {
        result.error = check.error;
      }
    }
    // By now the file may be written, and it stays on disk even when nobody is told.
    if (!answer || !onDone) return;
    answer->Post([alive, result = std::move(result), onDone = std::move(onDone)] {
      const auto token = alive.lock();
      if (token && *token) onDone(result);
    });
  });
}

}  // namespace lh
