#include "engine/net/PictureDownload.h"

#include <system_error>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Sprite.h"

namespace lh {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

using Decoder = SDL_Surface* (*)(SDL_RWops*);

/// The decoder for the first bytes of a PNG or a JPEG file, or null for anything else. Only these
/// two decoders of the image library face bytes from the network, called by name: its general
/// loader would pick a decoder by what it finds in the bytes.
Decoder DecoderFor(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return IMG_LoadPNG_RW;
  if (bytes.starts_with("\xff\xd8\xff")) return IMG_LoadJPG_RW;
  return nullptr;
}

SurfacePtr Decode(std::string_view bytes, const PictureLimits& limits, PictureCheck& check) {
  if (bytes.empty()) {
    check.error = "the picture is empty";
    return nullptr;
  }
  if (bytes.size() > limits.maxBytes) {
    check.error = "the picture is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return nullptr;
  }
  const Decoder decode = DecoderFor(bytes);
  if (!decode) {
    check.error = "not a picture: only PNG and JPEG pictures are accepted";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    check.error = std::string("the picture could not be read: ") + SDL_GetError();
    return nullptr;
  }
  SurfacePtr surface(decode(rw));
  SDL_RWclose(rw);
  if (!surface) {
    check.error = std::string("not a picture: ") + IMG_GetError();
    return nullptr;
  }
  if (surface->w <= 0 || surface->h <= 0 || surface->w > limits.maxSide || surface->h > limits.maxSide) {
    check.error = "the picture is " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
                  " pixels; at most " + std::to_string(limits.maxSide) + " a side is accepted";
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
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    check.ok = false;
    check.error = "the picture could not be written to " + file.string() + ": " + IMG_GetError();
  }
  return check;
}

PictureDownload::PictureDownload(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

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
      const PictureCheck check = StorePicture(response.body, file, limits);
      if (check.ok) {
        auto sprite = std::make_shared<Sprite>();
        sprite->path = spritePath;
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
    if (!answer || !onDone) return;
    answer->Post([alive, result = std::move(result), onDone = std::move(onDone)] {
      const auto token = alive.lock();
      if (token && *token) onDone(result);
    });
  });
}

}  // namespace lh
