#include "ui/DialogController.h"

namespace lh {

void DialogController::Describe(ClassInfo<DialogController>& c) {
  c.Field("isAutoPlaySound", &DialogController::isAutoPlaySound);
}

void DialogController::OnOpen(const std::vector<std::string>&, std::function<void()> callback) {
  onCloseComplete = std::move(callback);
}

}  // namespace lh
