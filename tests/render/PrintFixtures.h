// Helpers of the print tests: small labels, a job printed into a PDF file, and the words of that
// file with their boxes as pdftotext reads them back.
#pragma once

#include "document/LabelDocument.h"
#include "platform/Printer.h"
#include "render/PrintJob.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vg::test {

// A label of the given size whose first line shows "N" and its running number.
inline std::unique_ptr<LabelDocument> NumberedLabel(double widthCm, double lengthCm,
                                                    int borderStyle = 0)
{
    auto label = std::make_unique<LabelDocument>();
    label->widthCm = Real6::FromDouble(widthCm);
    label->lengthCm = Real6::FromDouble(lengthCm);
    label->borderStyle = static_cast<std::uint8_t>(borderStyle);
    label->lineCount = 1;
    LabelLine& line = label->line(1);
    line.text.Assign("N\xA3");
    line.style.faceName = "Arial";
    line.style.fontSize = 10;
    NumberSeries& series = label->numberSeries[0];
    series.start = Real6::FromDouble(1);
    series.step = Real6::FromDouble(1);
    series.end = Real6::FromDouble(32000);
    series.line = 1;
    return label;
}

// Progress that records the texts and asks to stop once a given text was shown.
class RecordingProgress : public PrintProgress {
public:
    std::vector<std::string> texts;
    std::string stopAt;
    bool started = false, ended = false;
    void JobStarted() override { started = true; }
    void JobEnded() override { ended = true; }
    void ShowProgress(const std::string& text) override
    {
        texts.push_back(text);
        if (!stopAt.empty() && text == stopAt)
            stop_ = true;
    }
    bool CancelRequested() const override { return stop_; }

private:
    bool stop_ = false;
};

struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // device units of the 300 dpi PDF printer
    std::string text;
};

struct PdfContent {
    int pages = 0;
    double pageWidth = 0, pageHeight = 0; // device units
    std::vector<PdfWord> words;
    // The first word with this text, or null.
    const PdfWord* Find(const std::string& text) const
    {
        for (const PdfWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }
};

inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The words of every page with their boxes (pdftotext -bbox), in device units.
inline PdfContent ReadPdf(const std::filesystem::path& pdf)
{
    const double unit = Printer::pdfDpi / 72.0;
    const std::string html = RunCommand("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    PdfContent content;
    std::istringstream in(html);
    std::string line;
    const std::regex pageRe(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    const std::regex wordRe(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, pageRe)) {
            ++content.pages;
            content.pageWidth = std::stod(m[1]) * unit;
            content.pageHeight = std::stod(m[2]) * unit;
        } else if (std::regex_search(line, m, wordRe)) {
            content.words.push_back({content.pages, std::stod(m[1]) * unit, std::stod(m[2]) * unit,
                                     std::stod(m[3]) * unit, std::stod(m[4]) * unit, m[5]});
        }
    }
    return content;
}

// The page text as pdftotext -layout gives it.
inline std::string PdfLayoutText(const std::filesystem::path& pdf)
{
    return RunCommand("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
}

} // namespace vg::test
