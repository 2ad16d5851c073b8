#include "scene/compositor.h"

#include <algorithm>
#include <cmath>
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

void drawSurface(Surface& frame, int x, int y, const Surface& src) {
    blockCopy(frame, x, y, src.width(), src.height(), src, 0, 0, RasterOp::Copy);
}

void drawImage(Surface& frame, const Image& image) {
    if (!image.Visible) return;
    const int x = pixelOf(image.Left), y = pixelOf(image.Top);
    if (image.bitmap) drawSurface(frame, x, y, *image.bitmap);
    if (image.icon) drawIcon(frame, x, y, *image.icon);
}

// The ball: a filled circle without outline, the pixels whose centres lie inside it.
void drawBall(Surface& frame, const Shape& ball) {
    if (!ball.Visible) return;
    const int x0 = pixelOf(ball.Left), y0 = pixelOf(ball.Top);
    const double r = ball.Width / 2.0;
    for (int j = 0; j < ball.Height; ++j) {
        const int y = y0 + j;
        if (y < 0 || y >= frame.height()) continue;
        for (int i = 0; i < ball.Width; ++i) {
            const int x = x0 + i;
            if (x < 0 || x >= frame.width()) continue;
            const double dx = i + 0.5 - r, dy = j + 0.5 - ball.Height / 2.0;
            if (dx * dx + dy * dy <= r * r) frame.set(x, y, ball.FillColor);
        }
    }
}

Color blend(Color under, Color over, unsigned alpha) {
    auto mix = [alpha](unsigned a, unsigned b) { return (a * (255 - alpha) + b * alpha + 127) / 255; };
    return bgr(static_cast<uint8_t>(mix(red(under), red(over))),
               static_cast<uint8_t>(mix(green(under), green(over))),
               static_cast<uint8_t>(mix(blue(under), blue(over))));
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

void Compositor::drawLabel(const Label& label, Surface& frame) {
    if (!label.Visible || label.Caption.empty() || !text_) return;
    const TextBitmap& text = textFor(label.Caption, label.PointSize);
    // Centred in the label's box; a caption wider than its box spills over both sides.
    const int x0 = pixelOf(label.Left) + (label.Width - text.width) / 2;
    const int y0 = pixelOf(label.Top) + (label.Height - text.height) / 2;
    for (int j = 0; j < text.height; ++j) {
        const int y = y0 + j;
        if (y < 0 || y >= frame.height()) continue;
        const uint8_t* cov = text.coverage.data() + static_cast<size_t>(j) * text.width;
        for (int i = 0; i < text.width; ++i) {
            const int x = x0 + i;
            if (cov[i] == 0 || x < 0 || x >= frame.width()) continue;
            frame.set(x, y, blend(frame.at(x, y), label.ForeColor, cov[i]));
        }
    }
}

void Compositor::compose(const Scene& s, Surface& frame) {
    frame.fill(kWhite);
    if (s.background) drawSurface(frame, 0, 0, *s.background);

    drawImage(frame, s.Image2[1]);
    drawImage(frame, s.Image2[0]);
    drawImage(frame, s.Image1[6]);
    drawLabel(s.Label3, frame);
    for (int i = 5; i >= 0; --i) drawImage(frame, s.Image1[i]);
    drawLabel(s.Label2, frame);
    drawLabel(s.Label1, frame);
    drawLabel(s.Label5, frame);
    drawImage(frame, s.Image4);
    drawBall(frame, s.Shape1);
    drawLabel(s.Label17, frame);
    drawLabel(s.Label16, frame);

    for (const PictureBox* box : {&s.Picture1, &s.Pic2, &s.Pic1}) {
        if (box->Visible) drawSurface(frame, pixelOf(box->Left), pixelOf(box->Top), box->surface);
    }
}

}  // namespace br
