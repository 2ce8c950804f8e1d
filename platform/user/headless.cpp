// Running without a display: message boxes are recorded and answered by the layer.
#include "platform/user/headless.h"

#include "platform/layer.h"

void SetHeadless(BOOL headless) { layer::Script().headless = headless != FALSE; }

std::size_t HeadlessMessageCount() { return layer::Script().boxes.size(); }

std::string HeadlessMessage(std::size_t index) {
    const auto& boxes = layer::Script().boxes;
    return index < boxes.size() ? boxes[index].text : std::string();
}
