// Device contexts: font matching and metrics, DrawText, GDI figure edges, objects, the log.
#include "platform/DeviceContext.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vg {
namespace {

// Fields not set here keep the defaults of FontSpec. The sign of the height matters: positive asks
// for a cell height, negative for a character height.
FontSpec Font(std::string face, int height, int weight = 400, std::uint8_t pitch = 0)
{
    FontSpec fontSpec;
    fontSpec.faceName = std::move(face);
    fontSpec.height = height;
    fontSpec.weight = weight;
    fontSpec.pitchAndFamily = pitch;
    return fontSpec;
}

// Ink() takes each pixel that differs from this exact value as drawn, so a figure painted in this
// grey would go unseen.
const Colour grey = RgbColour(100, 100, 100);

// A grey picture to paint on, so that white fills show.
Bitmap Canvas(int width = 200, int height = 60)
{
    Bitmap canvas(width, height);
    auto dc = DeviceContext::ForBitmap(canvas);
    dc->FillRect(Rect{0, 0, width, height}, grey);
    return canvas;
}

// The box around every pixel that is not grey; {0,0,0,0} when there is none.
Rect Ink(const Bitmap& b)
{
    // Starts inside out, so that the first hit sets all four edges: a single pixel at 5,10 gives
    // {5,10,6,11}. Right and bottom are exclusive. Without a hit the start value stays and counts
    // as empty.
    Rect r{b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != grey)
                r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                         std::max(r.bottom, y + 1)};
    return r.IsEmpty() ? Rect{} : r;
}

TEST(DeviceContextFonts, WindowsFacesMatchTheirLiberationTwins)
{
    const struct {
        const char* face;
        std::uint8_t pitch;
        const char* family;
    } cases[] = {
        {"Arial", 34, "Liberation Sans"},
        {"Courier New", 49, "Liberation Mono"},
        {"Times New Roman", 18, "Liberation Serif"},
        {"Arial Narrow", 34, "Liberation Sans Narrow"}, // fontconfig's metric alias
        {"", ffSwiss, "Liberation Sans"},
        {"", ffRoman, "Liberation Serif"},
    };
    RecordingDeviceContext dc;
    for (const auto& c : cases) {
        const GdiObject font = dc.CreateFont(Font(c.face, 20, 400, c.pitch));
        const GdiObject old = dc.SelectObject(font);
        EXPECT_EQ(dc.GetTextFace(), c.family) << c.face;
        // The old font goes back first, because deleting a selected object takes effect only once
        // it has been replaced.
        dc.SelectObject(old);
        dc.DeleteObject(font);
    }
}

TEST(DeviceContextFonts, AMissingFaceGetsASubstituteOfItsPitchAndFamily)
{
    RecordingDeviceContext dc;
    // Only the pitch and family byte differs between the calls, so any difference in the results
    // comes from it and not from the face name or size.
    auto faceAndWidths = [&](std::uint8_t pitch) {
        const GdiObject font = dc.CreateFont(Font("No Such Face", 20, 400, pitch));
        const GdiObject old = dc.SelectObject(font);
        const auto result = std::tuple{dc.GetTextFace(), dc.GetTextExtent("iii").width,
                                       dc.GetTextExtent("WWW").width};
        dc.SelectObject(old);
        dc.DeleteObject(font);
        return result;
    };
    const auto [sans, sansNarrow, sansWide] = faceAndWidths(variablePitch | ffSwiss);
    const auto [serif, serifNarrow, serifWide] = faceAndWidths(variablePitch | ffRoman);
    const auto [mono, monoNarrow, monoWide] = faceAndWidths(fixedPitch | ffModern);
    EXPECT_NE(serif, sans);
    // The substitutes are known by their behaviour, not by name: in a proportional face "iii" is
    // narrower than "WWW", in a fixed pitch face both are equally wide.
    EXPECT_LT(sansNarrow, sansWide);
    EXPECT_EQ(monoNarrow, monoWide) << mono;
}

TEST(DeviceContextFonts, PositiveHeightIsTheCellHeightNegativeTheCharacterHeight)
{
    RecordingDeviceContext dc;
    for (const char* face : {"Arial", "Courier New", "Times New Roman"}) {
        for (int height : {8, 13, 15, 24, 37, 100, 556}) {
            const GdiObject font = dc.CreateFont(Font(face, height));
            const GdiObject old = dc.SelectObject(font);
            const TextMetrics m = dc.GetTextMetrics();
            // A positive height must be met exactly, since text rows are laid out by it; 24 gives
            // a cell of 24, ascent and descent together.
            EXPECT_EQ(m.tmHeight, height) << face << " " << height;
            EXPECT_EQ(m.tmAscent + m.tmDescent, m.tmHeight);
            EXPECT_GT(m.tmAscent, m.tmDescent);
            EXPECT_GT(m.tmAveCharWidth, 0);
            EXPECT_EQ(dc.GetTextExtent("Xy").height, height);
            dc.SelectObject(old);
            dc.DeleteObject(font);

            const GdiObject em = dc.CreateFont(Font(face, -height));
            // The previous font is in place again at this point, so the return value can be
            // dropped and `old` still serves to restore it below.
            dc.SelectObject(em);
            const TextMetrics e = dc.GetTextMetrics();
            // The cell without its internal leading is the character height, with one pixel left
            // for rounding. For -24 that difference must lie between 23 and 25, while the whole
            // cell is taller than 24.
            EXPECT_NEAR(e.tmHeight - e.tmInternalLeading, height, 1) << face << " " << -height;
            EXPECT_GT(e.tmHeight, height);
            dc.SelectObject(old);
            dc.DeleteObject(em);
        }
    }
}

TEST(DeviceContextFonts, BoldIsWiderAndAnEqualFontIsTakenFromTheCache)
{
    RecordingDeviceContext dc;
    const GdiObject normal = dc.CreateFont(Font("Arial", 30));
    // Kept from the first selection only. Selecting the bold font below returns the normal one,
    // which must not be the font put back at the end.
    const GdiObject old = dc.SelectObject(normal);
    const int normalWidth = dc.GetTextExtent("Etikette").width;
    const GdiObject bold = dc.CreateFont(Font("Arial", 30, 700));
    dc.SelectObject(bold);
    EXPECT_GT(dc.GetTextExtent("Etikette").width, normalWidth);
    dc.SelectObject(old);
    dc.DeleteObject(normal);
    dc.DeleteObject(bold);

    // The counter is shared by the device contexts of the whole run, so only its growth from here
    // says anything.
    const long before = DeviceContext::FontRealisations();
    for (int line = 0; line < 200; ++line) {
        const GdiObject font = dc.CreateFont(Font("Times New Roman", 19, 700));
        const GdiObject previous = dc.SelectObject(font);
        // The result is not needed. Measuring requires the realised font, so a round that missed
        // the cache would have raised the counter by now.
        dc.GetTextMetrics();
        dc.SelectObject(previous);
        dc.DeleteObject(font);
    }
    // 200 rounds may add one realisation, or none if an equal font was already used earlier in the
    // run. The cached font therefore has to outlive DeleteObject.
    EXPECT_LE(DeviceContext::FontRealisations() - before, 1);
}

TEST(DeviceContextFonts, RecordingMeasuresLikePaintingAtTheSameResolution)
{
    Bitmap canvas(10, 10);
    auto painter = DeviceContext::ForBitmap(canvas);
    // Text sizes in pixels depend on the resolution, so the recorder takes over that of the bitmap
    // context; otherwise the metrics could differ without a fault in either.
    RecordingDeviceContext recorder(painter->DpiY());
    // The cast gives both pointers the same type, without which the element type of the braced
    // list could not be deduced.
    for (DeviceContext* dc : {painter.get(), static_cast<DeviceContext*>(&recorder)})
        dc->SelectObject(dc->CreateFont(Font("Courier New", 17, 700)));
    EXPECT_EQ(painter->GetTextMetrics().tmAscent, recorder.GetTextMetrics().tmAscent);
    EXPECT_EQ(painter->GetTextMetrics().tmExternalLeading,
              recorder.GetTextMetrics().tmExternalLeading);
    EXPECT_EQ(painter->GetTextExtent("Müller & Söhne").width,
              recorder.GetTextExtent("Müller & Söhne").width);
}

TEST(DeviceContextText, CalcRectSetsRightAndBottomToTheText)
{
    RecordingDeviceContext dc;
    dc.SelectObject(dc.CreateFont(Font("Arial", 20)));
    const Size extent = dc.GetTextExtent("Hallo Welt");
    Rect r{40, 25, 40, 25};
    // The call returns the text height, 20, and sets the bottom to 25 + 20 = 45. Left and top stay
    // put even with DT_CENTER.
    EXPECT_EQ(dc.DrawText("Hallo Welt", r, DT_CALCRECT | DT_SINGLELINE | DT_CENTER), 20);
    EXPECT_EQ(r, (Rect{40, 25, 40 + extent.width, 45}));
    // Starts 50 wide and 5 high to show that measuring replaces the old edges in both directions:
    // right shrinks from 90 to 40, bottom grows from 30 to 45.
    Rect empty{40, 25, 90, 30};
    dc.DrawText("", empty, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(empty, (Rect{40, 25, 40, 45}));
}

TEST(DeviceContextText, DrawTextAlignsInsideTheRectangle)
{
    const Rect box{20, 10, 180, 50};
    int left[3] = {};
    const unsigned formats[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int i = 0; i < 3; ++i) {
        Bitmap canvas = Canvas();
        auto dc = DeviceContext::ForBitmap(canvas);
        dc->SelectObject(dc->CreateFont(Font("Arial", 24)));
        dc->SetBkMode(BkMode::Transparent);
        // DrawText takes the rectangle by reference and can write to it, so each pass works on its
        // own copy of the box.
        Rect r = box;
        dc->DrawText("IIII", r, DT_SINGLELINE | formats[i]);
        // The bitmap is read only after its device context is gone; the other painting tests here
        // keep to the same order.
        dc.reset();
        const Rect ink = Ink(canvas);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GE(ink.left, box.left);
        EXPECT_LE(ink.right, box.right);
        EXPECT_GE(ink.top, box.top);
        left[i] = ink.left;
        if (formats[i] == DT_RIGHT) {
            EXPECT_GE(ink.right, box.right - 4);
        }
    }
    // The box is 160 wide. Text 30 wide, for example, would start at 20, 85 and 150, so steps of
    // more than 40 tell the three alignments apart. The 4 pixels allow for the blank margin beside
    // a letter.
    EXPECT_LE(left[0], box.left + 4);
    EXPECT_GT(left[1], left[0] + 40);
    EXPECT_GT(left[2], left[1] + 40);
}

TEST(DeviceContextText, DrawTextClipsToTheRectangleUnlessNoClip)
{
    const std::string text = "Ein sehr langer Text, der nicht passt";
    for (const bool noClip : {false, true}) {
        Bitmap canvas = Canvas();
        auto dc = DeviceContext::ForBitmap(canvas);
        dc->SelectObject(dc->CreateFont(Font("Arial", 30)));
        dc->SetBkMode(BkMode::Transparent);
        // Only 50 by 15 for text 30 high, so the clipping has to cut at the right and at the
        // bottom.
        Rect r{10, 10, 60, 25};
        dc->DrawText(text, r, DT_SINGLELINE | (noClip ? DT_NOCLIP : 0));
        // Were the edges swapped into order, or the clipping dropped, ink would appear below 25
        // and fail the clipped pass. In the other pass the first text already reaches down there.
        Rect below{10, 40, 60, 10}; // bottom above top: nothing fits
        dc->DrawText(text, below, DT_SINGLELINE);
        dc.reset();
        const Rect ink = Ink(canvas);
        if (noClip) {
            EXPECT_GT(ink.right, 100);
            EXPECT_GT(ink.bottom, 25);
        } else {
            EXPECT_FALSE(ink.IsEmpty());
            EXPECT_GE(ink.left, 10);
            EXPECT_LE(ink.right, 60);
            EXPECT_LE(ink.bottom, 25);
        }
    }
}

TEST(DeviceContextText, OpaqueTextPaintsItsBackgroundTransparentDoesNot)
{
    for (const BkMode mode : {BkMode::Opaque, BkMode::Transparent}) {
        Bitmap canvas = Canvas();
        auto dc = DeviceContext::ForBitmap(canvas);
        dc->SelectObject(dc->CreateFont(Font("Arial", 20)));
        dc->SetBkMode(mode);
        dc->SetBkColor(RgbColour(0, 0, 255));
        dc->TextOut(5, 5, "Text");
        dc.reset();
        // The corner of the text cell lies outside the strokes of the "T", so it is blue only when
        // the background was filled. Comparing two truth values covers both modes in one check.
        EXPECT_EQ(canvas.Pixel(5, 5) == RgbColour(0, 0, 255), mode == BkMode::Opaque);
    }
}

TEST(DeviceContextFigures, RectangleCoversLeftToRightMinusOneAndFillsWithTheBrush)
{
    Bitmap canvas = Canvas(40, 40);
    auto dc = DeviceContext::ForBitmap(canvas);
    dc->Rectangle(10, 10, 20, 20); // black pen, white brush by default
    // Without a brush only the outline is drawn, so the canvas shows through the second rectangle:
    // the pixel at 30,15 stays grey while the one at 15,15 in the first is white.
    dc->SelectObject(DeviceContext::GetStockObject(StockObject::NullBrush));
    dc->Rectangle(25, 10, 35, 20);
    dc->MoveTo(5, 30);
    dc->LineTo(15, 30);
    dc.reset();
    // The line supplies left 5 and bottom 31, as it runs along row 30. The second rectangle
    // supplies right 35, since its last column is 34.
    EXPECT_EQ(Ink(canvas), (Rect{5, 10, 35, 31}));
    EXPECT_EQ(canvas.Pixel(10, 10), blackColour);
    EXPECT_EQ(canvas.Pixel(19, 19), blackColour);
    EXPECT_EQ(canvas.Pixel(20, 15), grey);
    EXPECT_EQ(canvas.Pixel(15, 20), grey);
    EXPECT_EQ(canvas.Pixel(15, 15), whiteColour);
    EXPECT_EQ(canvas.Pixel(34, 19), blackColour);
    EXPECT_EQ(canvas.Pixel(30, 15), grey);
    EXPECT_EQ(canvas.Pixel(14, 30), blackColour);
    EXPECT_EQ(canvas.Pixel(15, 30), grey); // the end point of a line is not drawn
}

TEST(DeviceContextFigures, WidePenIsCentredOnTheEdgeAndViewportMovesTheDrawing)
{
    Bitmap canvas = Canvas(60, 60);
    auto dc = DeviceContext::ForBitmap(canvas);
    const GdiObject pen = dc->CreatePen(3, RgbColour(255, 0, 0));
    const GdiObject old = dc->SelectObject(pen);
    // The origin is added to each coordinate: the top edge moves from 30 to 10 and the bottom from
    // 60 to 40, back onto the canvas, which is 60 high.
    dc->SetViewportOrg(0, -20);
    dc->Rectangle(10, 30, 40, 60); // lands on 10,10 .. 40,40
    dc->SelectObject(old);
    dc->DeleteObject(pen);
    dc.reset();
    // A pen 3 wide on the edge at 10 covers columns 9 to 11 and leaves 8 alone.
    EXPECT_EQ(canvas.Pixel(9, 20), RgbColour(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(11, 20), RgbColour(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(8, 20), grey);
    EXPECT_EQ(canvas.Pixel(25, 25), whiteColour);
    const Rect ink = Ink(canvas);
    EXPECT_EQ(ink.left, 9);
    EXPECT_EQ(ink.top, 9);
    // The right edge is drawn at 39, so the pen reaches 40 and the exclusive bound is 41. One
    // pixel either way is accepted.
    EXPECT_NEAR(ink.right, 41, 1);
}

TEST(DeviceContextObjects, SelectReturnsThePreviousAndDeletionWaitsForDeselection)
{
    RecordingDeviceContext dc;
    const GdiObject blackPen = DeviceContext::GetStockObject(StockObject::BlackPen);
    EXPECT_EQ(dc.CurrentPen(), blackPen);
    const GdiObject pen = dc.CreatePen(2, RgbColour(1, 2, 3));
    EXPECT_EQ(dc.SelectObject(pen), blackPen);
    EXPECT_TRUE(dc.DeleteObject(pen)); // still selected: it goes once replaced
    EXPECT_EQ(dc.CurrentPen(), pen);
    EXPECT_EQ(dc.SelectObject(blackPen), pen);
    // Replacing the pen completed the pending deletion, so its handle is dead: deleting it again
    // fails, and selecting it returns null and leaves the black pen in place. A number that was
    // never handed out behaves the same.
    EXPECT_FALSE(dc.DeleteObject(pen));
    EXPECT_TRUE(dc.SelectObject(pen).IsNull());
    EXPECT_EQ(dc.CurrentPen(), blackPen);
    EXPECT_TRUE(dc.SelectObject(GdiObject{123456}).IsNull());

    const GdiObject white = DeviceContext::GetStockObject(StockObject::WhiteBrush);
    // Deleting a stock object reports success but has no effect. The brush is still the current
    // one, so selecting it returns itself.
    EXPECT_TRUE(dc.DeleteObject(white));
    EXPECT_EQ(dc.SelectObject(white), white); // stock objects stay
}

TEST(DeviceContextRecording, LogsEveryCallWithItsArguments)
{
    RecordingDeviceContext dc;
    const GdiObject pen = dc.CreatePen(3, RgbColour(0, 0, 128));
    const GdiObject oldPen = dc.SelectObject(pen);
    dc.RoundRect(10, 20, 300, 400, 20, 20);
    dc.SelectObject(oldPen);
    dc.DeleteObject(pen);
    dc.SetBkMode(BkMode::Transparent);
    const GdiObject font = dc.CreateFont(Font("Arial", 15, 700, 34));
    const GdiObject oldFont = dc.SelectObject(font);
    dc.SetTextColor(RgbColour(255, 0, 0));
    Rect r{14, 25, 14, 25};
    dc.DrawText("a\"b", r, DT_CALCRECT | DT_SINGLELINE);
    // Measuring has set the bottom to 25 + 15 = 40. Only the right edge is replaced, which is why
    // the second call is logged with {14,25,290,40}.
    r.right = 290;
    dc.DrawText("a\"b", r, DT_SINGLELINE | DT_RIGHT);
    dc.SelectObject(oldFont);
    dc.DeleteObject(font);
    Bitmap picture(8, 4);
    dc.StretchBlt(12, 22, 100, 50, picture, 0, 0, 8, 4);
    dc.BitBlt(12, 22, 5, 3, picture, 2, 1);

    const std::string f = "height=15,weight=700,italic=0,underline=0,charSet=0,pitch=34,face=Arial";
    const auto& calls = dc.Calls();
    // Objects appear by their attributes and not by handle, so the text does not depend on handle
    // numbers. Putting back the old pen and font therefore shows the default objects: a black pen
    // of width 1 and a font of height 16. A source bitmap appears only by its size.
    const std::vector<std::string> expected = {
        "CreatePen(width=3,colour=0,0,128)",
        "SelectPen(width=3,colour=0,0,128)",
        "RoundRect(10,20,300,400,20,20)",
        "SelectPen(width=1,colour=0,0,0)",
        "DeleteObject(pen,width=3,colour=0,0,128)",
        "SetBkMode(Transparent)",
        "CreateFont(" + f + ")",
        "SelectFont(" + f + ")",
        "SetTextColor(255,0,0)",
        "", // the measuring call, checked below
        "DrawText(\"a\\\"b\",{14,25,290,40},DT_SINGLELINE|DT_RIGHT)",
        "SelectFont(height=16,weight=700,italic=0,underline=0,charSet=0,pitch=34,face=Arial)",
        "DeleteObject(font," + f + ")",
        "StretchBlt(12,22,100,50,src=8x4,0,0,8,4,SRCCOPY)",
        "BitBlt(12,22,5,3,src=8x4,2,1,SRCCOPY)",
    };
    // Has to stop the test on failure, because the loop and the access to calls[9] below rely on
    // the length.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (!expected[i].empty()) {
            EXPECT_EQ(calls[i].line, expected[i]) << i;
        }
    // The measuring call gives back the text's right and bottom edges.
    const DrawCall& measure = calls[9];
    EXPECT_EQ(measure.text, "a\"b");
    // The right edge depends on the installed font, so it is taken from the record and only
    // required to lie beyond 14. DT_LEFT is logged although the call did not pass it, as no other
    // alignment was given.
    EXPECT_EQ(measure.line,
              "DrawText(\"a\\\"b\",{14,25,14,25},DT_CALCRECT|DT_SINGLELINE|DT_LEFT) -> {14,25," +
                  std::to_string(measure.args[7]) + ",40}");
    EXPECT_GT(measure.args[7], 14);
    EXPECT_EQ(dc.CallsOf("DrawText").size(), 2u);
}

TEST(BitmapBlits, BitBltCutsAndStretchBltScalesTheSource)
{
    // A 2 x 2 picture: red, green / blue, white.
    const Bitmap source = Bitmap::FromPixels(2, 2, {0xff0000, 0x00ff00, 0x0000ff, 0xffffff});
    Bitmap canvas = Canvas(20, 20);
    auto dc = DeviceContext::ForBitmap(canvas);
    // Each source pixel becomes a block of 4 by 4: red fills 0 to 3 in both directions, green
    // begins at column 4, blue at row 4. Pixel 8,8 is the first one outside.
    dc->StretchBlt(0, 0, 8, 8, source, 0, 0, 2, 2);
    // Starting at column 1, the part that exists lands on 10,10 and 10,11. The rest of the 5 by 5
    // target stays grey and is not filled.
    dc->BitBlt(10, 10, 5, 5, source, 1, 0); // one pixel wide and two high are there
    dc.reset();
    EXPECT_EQ(canvas.Pixel(0, 0), RgbColour(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(3, 3), RgbColour(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(4, 0), RgbColour(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(0, 4), RgbColour(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(7, 7), whiteColour);
    EXPECT_EQ(canvas.Pixel(8, 8), grey);
    EXPECT_EQ(canvas.Pixel(10, 10), RgbColour(0, 255, 0));
    EXPECT_EQ(canvas.Pixel(10, 11), whiteColour);
    EXPECT_EQ(canvas.Pixel(11, 10), grey);
    EXPECT_EQ(canvas.Pixel(10, 12), grey);

    // SRCAND keeps what is under white and blackens what is under black.
    const Bitmap mask = Bitmap::FromPixels(2, 1, {0xffffff, 0x000000});
    dc = DeviceContext::ForBitmap(canvas);
    // Both target pixels are red from the stretched picture, so the result differs only through
    // the mask.
    dc->BitBlt(0, 0, 2, 1, mask, 0, 0, RasterOp::SrcAnd);
    dc.reset();
    EXPECT_EQ(canvas.Pixel(0, 0), RgbColour(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(1, 0), blackColour);

    // Assigning a bitmap shares the pixels until one side writes. SetPixel then separates the two,
    // so the source keeps its red corner; Copy() separates them at once.
    Bitmap shared = source;
    EXPECT_TRUE(shared.SharesPixelsWith(source));
    EXPECT_FALSE(source.Copy().SharesPixelsWith(source));
    shared.SetPixel(0, 0, blackColour);
    EXPECT_EQ(source.Pixel(0, 0), RgbColour(255, 0, 0));
}

} // namespace
} // namespace vg
