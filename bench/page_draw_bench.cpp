// A full repaint of a menu page of 100 buttons (120 x 30, the eight types and the four frame types in
// turn, ARIAL -13, one picture strip for the BITMAP buttons) over an 800 x 600 background picture, drawn
// into an offscreen image. Prints the median time of 50 repaints after a warm-up.
#include "velmora/model/CUIButton.h"

#include "foundation/CPicture.h"
#include "foundation/Record.h"
#include "platform/ui/CImageDC.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Types change with each button and frames after every eight, so the 32 combinations come round
// three times and the last four buttons begin a fourth.
constexpr int kButtons = 100;
constexpr int kRepaints = 50;
constexpr int kWarmUp = 5;
const char* const kTypes[] = {"WINDOWS",     "COLOR",     "COLORGRADIENT", "HALFTRANSPARENT",
                              "TRANSPARENT", "HYPERTEXT", "BITMAP",        "IMAGE"};
const char* const kFrames[] = {"NULL", "FRAME3D", "FRAMECOLOR", "FRAMEFOCUS"};

// The constructor writes the pictures into the temporary folder and hands them on by path. The
// folder is declared first, so it is created before the members that use its files and removed
// after them. One image serves all repaints.
struct Page {
    QTemporaryDir folder;
    CPicture background;
    std::vector<std::unique_ptr<CUIButton>> buttons;
    QImage image{800, 600, QImage::Format_RGB32};

    Page()
    {
        QImage back(800, 600, QImage::Format_RGB32);
        QPainter painter(&back);
        QLinearGradient gradient(0, 0, 800, 600);
        gradient.setColorAt(0, QColor(20, 60, 120));
        gradient.setColorAt(1, QColor(220, 200, 120));
        painter.fillRect(back.rect(), gradient);
        // The painter has to finish before the image is saved.
        painter.end();
        const QString backFile = folder.path() + "/background.jpg";
        back.save(backFile);
        background.Load(CString(backFile));

        // Three states of 30 rows and a separating row whose colour is left out.
        QImage strip(120, 91, QImage::Format_RGB32);
        // Magenta stays visible around each state: state 1 fills rows 32 to 57 and columns 4 to
        // 115 of its 30-row band. Row 90 stays wholly magenta.
        strip.fill(Qt::magenta);
        const QColor states[] = {QColor(90, 140, 200), QColor(120, 170, 230), QColor(60, 100, 160)};
        QPainter stripPainter(&strip);
        for (int s = 0; s < 3; ++s)
            stripPainter.fillRect(QRect(4, s * 30 + 2, 112, 26), states[s]);
        stripPainter.end();
        // BMP stores the colours exactly; a lossy format could blur the magenta edges.
        const QString stripFile = folder.path() + "/strip.bmp";
        strip.save(stripFile);

        QImage picture(120, 30, QImage::Format_RGB32);
        picture.fill(QColor(200, 80, 60));
        const QString pictureFile = folder.path() + "/picture.png";
        picture.save(pictureFile);

        for (int i = 0; i < kButtons; ++i) {
            // For i = 13 the type is 13 % 8 = 5, HYPERTEXT, and the frame is 13 / 8 = 1, FRAME3D.
            const char* type = kTypes[i % 8];
            CString record;
            AddRecordString(record, "TYPE", type);
            AddRecordString(record, "FRAMETYPE", kFrames[(i / 8) % 4]);
            AddRecordColor(record, "TEXTCOLOR", RGB(0, 0, 0));
            AddRecordColor(record, "BKCOLOR", RGB(180, 200, 230));
            AddRecordColor(record, "FRCOLOR", RGB(0, 0, 128));
            if (CString(type) == "BITMAP")
                AddRecordString(record, "IMAGEFILE", CString(stripFile));
            else if (CString(type) == "IMAGE")
                AddRecordString(record, "IMAGEFILE", CString(pictureFile));
            AddRecordString(record, "FONT", "(ARIAL,-13,0,0,0,400,0,0,0,1,0,0,0,0)");
            AddRecordString(record, "LINKTEXT", CString::Formatted("Button %d", i + 1));
            // Six columns 130 apart and rows 34 apart leave gaps between the 120 x 30 buttons. The
            // last, i = 99, sits in column 3, row 16, at (400, 554), and ends at 584, just within
            // the 585 bound.
            const int x = 10 + (i % 6) * 130;
            const int y = 10 + (i / 6) * 34;
            auto button = std::make_unique<CUIButton>();
            button->Create(record, CRect(0, 0, 800, 585), nullptr, 5000 + i, CRect(x, y, x + 120, y + 30));
            buttons.push_back(std::move(button));
        }
    }

    // The background goes first and covers the whole image, so nothing needs clearing between
    // repaints. Setting up the DC counts as part of the repaint.
    void Repaint()
    {
        CImageDC dc(image);
        dc.SetBkMode(TRANSPARENT);
        background.Draw(CRect(0, 0, 800, 600), &dc);
        for (const auto& button : buttons)
            button->Draw(&dc);
    }
};

// Carries the median from the benchmark to the closing line of main; it stays 0 if the benchmark
// does not run.
double g_medianMs = 0;

void BM_FullPageRepaint(benchmark::State& state)
{
    Page page;
    // Building the page and these first repaints happen before the loop, so they are not in the
    // times.
    for (int i = 0; i < kWarmUp; ++i)
        page.Repaint();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        page.Repaint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The library takes seconds, while the list for the median is kept in milliseconds.
        state.SetIterationTime(took.count());
        times.push_back(took.count() * 1000.0);
        // Keeps the compiler from treating the drawn pixels as unused; it runs after the clock has
        // been read.
        benchmark::ClobberMemory();
    }
    std::sort(times.begin(), times.end());
    // Of 50 sorted times this takes index 25, the upper of the two middle ones.
    g_medianMs = times.empty() ? 0 : times[times.size() / 2];
    state.counters["median_ms"] = g_medianMs;
}
// The fixed count stops the library from choosing its own, and manual time makes it report the
// spans measured in the loop.
BENCHMARK(BM_FullPageRepaint)->Iterations(kRepaints)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt needs the application object before fonts and text can be used, so it exists before the
    // benchmark builds its page.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The target is printed for the reader; the exit code is 0 whatever the median.
    std::printf("page of %d buttons, 800 x 600: median full repaint %.2f ms over %d repaints (target < 8 ms)\n",
                kButtons, g_medianMs, kRepaints);
    return 0;
}
