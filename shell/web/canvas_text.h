// Caption text drawn by the browser's own canvas text, read back as coverage for our
// compositor to tint and blend like any other backend's text.
#pragma once

#include "scene/text.h"

namespace br {

class CanvasText final : public TextRasterizer {
public:
    TextBitmap render(std::string_view utf8, double pointSize) override;
};

}  // namespace br
