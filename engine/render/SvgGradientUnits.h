#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The SVG decoder of SDL_image reads the plain numbers of a bounding-box gradient
// (x1="0" y1="0" x2="0" y2="1") as pixels, so such a gradient spans one pixel and the
// rest of the shape takes its last colour. It reads percentages right, so the numbers
// are written as percentages before decoding. User-space gradients and every other
// element stay as they are.
class SvgGradientUnits {
public:
    static std::string FractionsAsPercentages(std::string_view svg);
};

}  // namespace Engine
