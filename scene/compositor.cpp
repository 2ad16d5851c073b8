#include "scene/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace br {

int pixelOf(float coordinate) {
    // Positions can be anything a long glide makes of them; keep far-away objects far away
    // without overflowing an int.
    const double v = std::floor(static_cast<double>(coordinate));
    if (!(v > -1e6)) return -1000000;
    if (v > 1e6) return 1000000;
    return static_cast<int>(v);
}

namespace {

long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Every drawing function takes the target, the position (ox, oy) of the target's top-left
// pixel in the enlarged client area, and the zoom z, so a whole frame and a small area, at
// any zoom, come out of the same code. At zoom 1 the plain block copies do the work.

// Draws a w x h picture whose top-left corner is at (left, top) in the game's pixels into
// out, enlarged z times: each of its pixels a z x z block. pixel(i, j, colour) gives the
// colour of the picture's pixel i, j and whether it is drawn at all.
template <class Pixel>
void drawEnlarged(Surface& out, int ox, int oy, int z, long long left, long long top, int w, int h, Pixel pixel) {
    const long long x0 = std::max<long long>(0, left * z - ox), x1 = std::min<long long>(out.width(), (left + w) * z - ox);
    const long long y0 = std::max<long long>(0, top * z - oy), y1 = std::min<long long>(out.height(), (top + h) * z - oy);
    if (x0 >= x1 || y0 >= y1) return;
    for (long long y = y0; y < y1; ++y) {
        const long long j = floorDiv(y + oy, z) - top;
        Color* row = out.row(static_cast<int>(y));
        for (long long x = x0; x < x1; ++x) {
            Color c;
            if (pixel(static_cast<int>(floorDiv(x + ox, z) - left), static_cast<int>(j), c)) row[x] = c;
        }
    }
}

void drawSurface(Surface& out, int ox, int oy, int z, int left, int top, const Surface& src) {
    if (z == 1) {
        blockCopy(out, left - ox, top - oy, src.width(), src.height(), src, 0, 0, RasterOp::Copy);
        return;
    }
    drawEnlarged(out, ox, oy, z, left, top, src.width(), src.height(), [&src](int i, int j, Color& c) {
        c = src.at(i, j);
        return true;
    });
}

void drawIconAt(Surface& out, int ox, int oy, int z, int left, int top, const Icon& icon) {
    if (z == 1) {
        drawIcon(out, left - ox, top - oy, icon);
        return;
    }
    if (icon.empty()) return;
    drawEnlarged(out, ox, oy, z, left, top, icon.width, icon.height, [&icon](int i, int j, Color& c) {
        const size_t k = static_cast<size_t>(j) * icon.width + i;
        c = icon.pixels[k];
        return icon.opaque[k] != 0;
    });
}

void drawImage(Surface& out, int ox, int oy, int z, const Image& image) {
    if (!image.Visible) return;
    const int x = pixelOf(image.Left), y = pixelOf(image.Top);
    if (image.bitmap) drawSurface(out, ox, oy, z, x, y, *image.bitmap);
    if (image.icon) drawIconAt(out, ox, oy, z, x, y, *image.icon);
}

// The ball: a filled circle without outline, the pixels whose centres lie inside it, each
// enlarged: the same circle at every zoom.
void drawBall(Surface& out, int ox, int oy, int z, const Shape& ball) {
    if (!ball.Visible) return;
    const double r = ball.Width / 2.0;
    drawEnlarged(out, ox, oy, z, pixelOf(ball.Left), pixelOf(ball.Top), ball.Width, ball.Height,
                 [&ball, r](int i, int j, Color& c) {
                     const double dx = i + 0.5 - r, dy = j + 0.5 - ball.Height / 2.0;
                     c = ball.FillColor;
                     return dx * dx + dy * dy <= r * r;
                 });
}

Color blend(Color under, Color over, unsigned alpha) {
    auto mix = [alpha](unsigned a, unsigned b) { return (a * (255 - alpha) + b * alpha + 127) / 255; };
    return bgr(static_cast<uint8_t>(mix(red(under), red(over))),
               static_cast<uint8_t>(mix(green(under), green(over))),
               static_cast<uint8_t>(mix(blue(under), blue(over))));
}

Rect rectAt(float left, float top, int w, int h) { return Rect{pixelOf(left), pixelOf(top), w, h}; }

uint64_t bits(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); }

// Rectangles that overlap, or nearly touch, become one: fewer, slightly larger pieces to
// redraw and send to the screen.
void merge(std::vector<Rect>& rects) {
    constexpr long long kSlack = 2048;  // pixels of extra redraw worth one rectangle less
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const Rect u = boundingUnion(rects[i], rects[j]);
                if (u.area() > rects[i].area() + rects[j].area() + kSlack) continue;
                rects[i] = u;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
}

}  // namespace

const TextBitmap& Compositor::textFor(const std::string& caption, double pointSize) {
    auto key = std::make_pair(caption, pointSize);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // Scores and the gauge take a handful of values in a match; a long session of
        // tricks could make more, so the cache is simply dropped when it grows large.
        if (cache_.size() >= 256) cache_.clear();
        it = cache_.emplace(key, text_->render(caption, pointSize)).first;
    }
    return it->second;
}

Compositor::PlacedText Compositor::place(const Label& label) {
    const int z = zoom_;
    const TextBitmap& text = textFor(label.Caption, label.PointSize * z);
    // Centred in the label's box; a caption wider than its box spills over both sides.
    return {&text, pixelOf(label.Left) * z + (label.Width * z - text.width) / 2,
            pixelOf(label.Top) * z + (label.Height * z - text.height) / 2};
}

void Compositor::drawLabel(const Label& label, Surface& out, int ox, int oy) {
    if (!label.Visible || label.Caption.empty() || !text_) return;
    const PlacedText placed = place(label);
    const TextBitmap& text = *placed.text;
    const int x0 = placed.x - ox, y0 = placed.y - oy;
    for (int j = 0; j < text.height; ++j) {
        const int y = y0 + j;
        if (y < 0 || y >= out.height()) continue;
        const uint8_t* cov = text.coverage.data() + static_cast<size_t>(j) * text.width;
        for (int i = 0; i < text.width; ++i) {
            const int x = x0 + i;
            if (cov[i] == 0 || x < 0 || x >= out.width()) continue;
            out.set(x, y, blend(out.at(x, y), label.ForeColor, cov[i]));
        }
    }
}

void Compositor::drawBackground(const Scene& s, Surface& out, int ox, int oy) {
    out.fill(kWhite);
    if (!s.backgroundRuns && !s.background) return;
    const int z = zoom_;
    if (z == 1) {
        if (s.backgroundRuns) s.backgroundRuns->drawInto(out, -ox, -oy);
        else drawSurface(out, ox, oy, 1, 0, 0, *s.background);
        return;
    }
    // The background's pixels behind this piece, at the game's size, then enlarged.
    const int lx = ox / z, ly = oy / z;
    const int lw = (ox + out.width() + z - 1) / z - lx, lh = (oy + out.height() + z - 1) / z - ly;
    if (scratch_.width() != lw || scratch_.height() != lh) scratch_ = Surface(lw, lh);
    scratch_.fill(kWhite);
    if (s.backgroundRuns) s.backgroundRuns->drawInto(scratch_, -lx, -ly);
    else drawSurface(scratch_, lx, ly, 1, 0, 0, *s.background);
    drawSurface(out, ox, oy, z, lx, ly, scratch_);
}

void Compositor::draw(const Scene& s, Surface& out, int ox, int oy) {
    drawBackground(s, out, ox, oy);
    const int z = zoom_;
    for (const Layer& layer : paintOrder(s)) {
        if (layer.image) drawImage(out, ox, oy, z, *layer.image);
        else if (layer.label) drawLabel(*layer.label, out, ox, oy);
        else if (layer.shape) drawBall(out, ox, oy, z, *layer.shape);
        else if (layer.box->Visible)
            drawSurface(out, ox, oy, z, pixelOf(layer.box->Left), pixelOf(layer.box->Top), layer.box->surface);
    }
}

void Compositor::compose(const Scene& s, Surface& frame) { draw(s, frame, 0, 0); }

void Compositor::composeArea(const Scene& s, const Rect& area, Surface& out) {
    if (out.width() != area.w || out.height() != area.h) out = Surface(area.w, area.h);
    draw(s, out, area.x, area.y);
}

Compositor::Drawn Compositor::drawnLabel(const Label& label) {
    Drawn d;
    if (!label.Visible || label.Caption.empty() || !text_) return d;
    // Where drawLabel() puts the text, in enlarged pixels, then the game's pixels it covers.
    const int z = zoom_;
    const PlacedText placed = place(label);
    const int left = static_cast<int>(floorDiv(placed.x, z)), top = static_cast<int>(floorDiv(placed.y, z));
    d.rect = Rect{left, top, static_cast<int>(floorDiv(placed.x + placed.text->width + z - 1, z)) - left,
                  static_cast<int>(floorDiv(placed.y + placed.text->height + z - 1, z)) - top};
    uint64_t size = 0;
    static_assert(sizeof size == sizeof label.PointSize);
    std::memcpy(&size, &label.PointSize, sizeof size);
    d.a = label.ForeColor;
    d.b = size;
    d.caption = label.Caption;
    return d;
}

// Everything draw() draws, in its order, each with what decides its pixels.
void Compositor::collect(const Scene& s, std::vector<Drawn>& list) {
    list.clear();
    Drawn back;
    if (s.backgroundRuns) {
        back.rect = Rect{0, 0, s.backgroundRuns->width(), s.backgroundRuns->height()};
        back.a = bits(s.backgroundRuns);  // never changes once made
    } else if (s.background) {
        back.rect = Rect{0, 0, s.background->width(), s.background->height()};
        back.a = bits(s.background);
        back.b = s.background->stamp();
    }
    list.push_back(std::move(back));
    for (const Layer& layer : paintOrder(s)) {
        Drawn d;
        if (layer.label) {
            d = drawnLabel(*layer.label);
        } else if (const Image* im = layer.image; im && im->Visible && (im->bitmap || im->icon)) {
            const int w = std::max(im->bitmap ? im->bitmap->width() : 0, im->icon ? im->icon->width : 0);
            const int h = std::max(im->bitmap ? im->bitmap->height() : 0, im->icon ? im->icon->height : 0);
            d.rect = rectAt(im->Left, im->Top, w, h);
            d.a = bits(im->bitmap);
            d.b = im->bitmap ? im->bitmap->stamp() : 0;
            d.c = bits(im->icon);
        } else if (const Shape* ball = layer.shape; ball && ball->Visible) {
            d.rect = rectAt(ball->Left, ball->Top, ball->Width, ball->Height);
            d.a = ball->FillColor;
        } else if (const PictureBox* box = layer.box; box && box->Visible) {
            d.rect = rectAt(box->Left, box->Top, box->surface.width(), box->surface.height());
            d.a = bits(&box->surface);
            d.b = box->surface.stamp();
        }
        list.push_back(std::move(d));
    }
}

std::vector<Rect> Compositor::changedAreas(const Scene& s) {
    const Rect client{0, 0, kClientWidth, kClientHeight};
    std::vector<Drawn> now;
    collect(s, now);
    std::vector<Rect> changed;
    if (seen_.size() != now.size()) {
        changed.push_back(client);
    } else {
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] == seen_[i]) continue;
            for (const Rect& r : {seen_[i].rect, now[i].rect}) {
                const Rect clipped = intersection(r, client);
                if (!clipped.empty()) changed.push_back(clipped);
            }
        }
        merge(changed);
    }
    seen_ = std::move(now);
    return changed;
}

}  // namespace br
