#include "engine/render/Drawable.h"

namespace lh {
namespace {

/// Every drawable in creation order; a destroyed one leaves a hole until the next listing.
struct Registry {
  std::vector<Drawable*> all;
  size_t holes = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Drawable::Drawable() {
  auto& r = TheRegistry();
  index_ = r.all.size();
  r.all.push_back(this);
}

Drawable::~Drawable() {
  auto& r = TheRegistry();
  r.all[index_] = nullptr;
  ++r.holes;
}

const std::vector<Drawable*>& Drawable::All() {
  auto& r = TheRegistry();
  if (r.holes > 0) {
    std::erase(r.all, nullptr);
    for (size_t i = 0; i < r.all.size(); ++i) r.all[i]->index_ = i;
    r.holes = 0;
  }
  return r.all;
}

}  // namespace lh
