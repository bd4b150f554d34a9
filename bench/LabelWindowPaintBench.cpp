// Paints the label window with a full label (100 lines, border, picture) into an image through
// the Qt painter backend, many times, and prints the mean and worst time of one paint and the
// time of the first.
#include "document/LabelDocument.h"
#include "platform/Bitmap.h"
#include "platform/PainterDeviceContext.h"
#include "shell/LabelWindowPainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // An already set platform is kept, so a run can paint through another Qt backend. The variable
    // has to be in place before QApplication is constructed, because that is when Qt picks its
    // platform plugin.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    using namespace vg;

    const char* faces[] = {"Arial", "Courier New", "Times New Roman"};
    const std::uint8_t pitches[] = {34, 49, 18};
    LabelDocument label;
    label.widthCm = Real6::FromDouble(20.0);
    label.lengthCm = Real6::FromDouble(25.0);
    label.borderStyle = 4;
    label.borderColour = 2;
    label.lineCount = maxLines;
    for (int i = 1; i <= maxLines; ++i) {
        LabelLine& line = label.line(i);
        line.text.Assign("Zeile " + std::to_string(i) + ": Muster GmbH, Hauptstr. 12, $ \xA3");
        line.style.faceName = faces[i % 3];
        line.style.pitchAndFamily = pitches[i % 3];
        line.style.fontSize = static_cast<std::uint8_t>(8 + i % 12);
        line.style.bold = i % 2;
        line.style.italic = (i / 2) % 2;
        line.style.colour = static_cast<std::uint8_t>(i % 12);
        line.style.alignment = static_cast<std::uint8_t>(1 + i % 3);
    }
    label.bitmap.present = true;
    label.bitmap.position = 11;
    label.bitmap.fitToSize = true;
    label.bitmap.widthCm = Real6::FromDouble(4.0);
    label.bitmap.lengthCm = Real6::FromDouble(3.0);
    label.bitmap.xCm = Real6::FromDouble(15.0);
    label.bitmap.yCm = Real6::FromDouble(1.0);
    // The colour parts stay within a byte: x ends at 199 and y at 149, and their sum, at most 348,
    // is wrapped by % 256.
    Bitmap picture(200, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            picture.SetPixel(x, y, RgbColour(x, y, (x + y) % 256));

    LabelState state;
    state.labelOpen = true;

    QImage image(640, 780, QImage::Format_RGB32);
    constexpr int warmUp = 5;
    constexpr int runs = 200;
    double total = 0, worst = 0, first = 0;
    for (int k = 0; k < warmUp + runs; ++k) {
        image.fill(Qt::white);
        // The clock starts after the fill, so clearing the image is not part of the figure.
        const auto start = std::chrono::steady_clock::now();
        {
            // The inner scope destroys the device context and then the painter before the clock is
            // read, so ending the paint is timed too.
            QPainter painter(&image);
            PainterDeviceContext dc(&painter);
            PaintLabelWindow(dc, label, state, &picture);
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (k == 0)
            first = ms;
        // Paint 0 is one of the five warm-up paints, so it is reported as the first time but
        // enters neither the mean nor the worst.
        if (k >= warmUp) {
            total += ms;
            worst = std::max(worst, ms);
        }
    }
    std::printf("label window paint, 100 lines, %d runs: mean %.3f ms, worst %.3f ms\n", runs,
                total / runs, worst);
    // The first paint also builds the line fonts, which later paints take from the cache.
    std::printf("first paint, fonts built: %.3f ms\n", first);
    if (argc > 1)
        image.save(QString::fromLocal8Bit(argv[1]));
    return 0;
}
