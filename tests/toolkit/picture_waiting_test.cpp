// Pictures whose pixels wait: a loaded resource knows its size from its header, a shown control's
// picture is decoded at once, the form decodes the rest after its first frame or before an event
// that could show one, and every failure reaches the error box, once.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dib_builder.h"
#include "form_fixture.h"
#include "form_painting.h"
#include "image.h"
#include "picture.h"
#include "timer.h"

namespace {

using toolkit::Component_Kind;
using toolkit::Picture;

// A header that is whole, pixels that are cut short: only decoding finds the fault.
std::vector<std::uint8_t> Cut_Pixels(int width, int height) {
    std::vector<std::uint8_t> bytes = dib::Blank(width, height).Bytes();
    // The cut comes before the packing, so the packed file unpacks whole and it is the bitmap
    // inside that is short. Thirty bytes is less than one row of either picture used here: 40
    // pixels of 24 bits take 120.
    bytes.resize(bytes.size() - 30);
    return dib::Packed_File(bytes);
}

class Picture_Waiting : public testing::Test {
protected:
    Picture_Waiting() {
        fake::Reset();
        // Decode_Waiting is static and belongs to no form, so a picture still waiting from before
        // would add its failure to a test's count. The messages it returns here are not needed.
        Picture::Decode_Waiting();
        fake::State().bitmap_resources["BMP_GOOD"] = dib::Packed_File(dib::Blank(40, 20).Bytes());
        fake::State().bitmap_resources["BMP_CUT"] = Cut_Pixels(40, 20);
        fake::State().bitmap_resources["BMP_CUT_TOO"] = Cut_Pixels(30, 10);
    }
    ~Picture_Waiting() override { fake::Reset(); }
};

TEST_F(Picture_Waiting, ALoadedPictureHasItsSizeAndDecodesOnceWhenAsked) {
    const Picture good = Picture::From_Resource("BMP_GOOD");
    const Picture copy = good;
    EXPECT_EQ(good.Width(), 40);
    EXPECT_EQ(good.Height(), 20);
    EXPECT_FALSE(good.Drawable());
    // Decoding through the copy must show in the first picture too, so the decoded state sits in
    // what the two share, not in either object.
    copy.Decode();
    EXPECT_TRUE(good.Drawable()) << "copies share what is decoded";
    EXPECT_EQ(good.Pixels()[0], dib::black);

    const Picture cut = Picture::From_Resource("BMP_CUT");
    EXPECT_EQ(cut.Width(), 40);
    try {
        cut.Decode();
        ADD_FAILURE() << "pixels cut short decoded";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
    }
    // The first call used up the failure, so asking again is quiet and still gives no pixels. A
    // caller must look at Drawable, since a Decode that does not throw does not prove there is a
    // picture.
    EXPECT_NO_THROW(cut.Decode()) << "a failure is raised once";
    EXPECT_FALSE(cut.Drawable());
    EXPECT_EQ(cut.Pixels(), nullptr);
}

TEST_F(Picture_Waiting, DecodingTheWaitingOnesGivesEachFailureInLoadingOrderOnce) {
    const Picture first_cut = Picture::From_Resource("BMP_CUT_TOO");
    const Picture good = Picture::From_Resource("BMP_GOOD");
    const Picture decoded = Picture::From_Resource("BMP_GOOD");
    // Decoded by hand, this one has nothing left to do when the waiting ones are served.
    decoded.Decode();
    const Picture second_cut = Picture::From_Resource("BMP_CUT");
    { const Picture dropped = Picture::From_Resource("BMP_CUT"); }
    // Two messages for three broken pictures: the one dropped above is cut short as well, so a
    // third message would mean that a picture nobody holds was still decoded.
    EXPECT_EQ(Picture::Decode_Waiting(),
              (std::vector<std::string>(2, "Bitmap image is not valid")));
    EXPECT_TRUE(good.Drawable());
    EXPECT_FALSE(first_cut.Drawable());
    EXPECT_TRUE(Picture::Decode_Waiting().empty());
}

constexpr std::array<toolkit::Component_Description, 3> components = {{
    {"Img_Shown", Component_Kind::Image, {0, 0, 40, 20}, true, {}, 0},
    {"Img_Hidden", Component_Kind::Image, {0, 40, 40, 20}, false, {}, 0},
    {"Timer", Component_Kind::Timer, {}, false, {}, 75},
}};

// The base class is built first, so the resources are in place before the window is made, and the
// window is gone before the base resets the fakes. The references come after the window because
// they are bound to its form.
class Form_Pictures : public Picture_Waiting {
protected:
    const std::vector<fake::Error_Box>& Boxes() { return window.Native_Application().error_boxes; }

    Form_Fixture window{components};
    toolkit::Image& shown = window.form.Find_Image("Img_Shown");
    toolkit::Image& hidden = window.form.Find_Image("Img_Hidden");
};

TEST_F(Form_Pictures, AShownControlsPictureIsDecodedAtOnceAHiddenOnesWaits) {
    shown.Set_Picture(Picture::From_Resource("BMP_GOOD"));
    hidden.Set_Picture(Picture::From_Resource("BMP_GOOD"));
    EXPECT_TRUE(shown.Current_Picture().Drawable());
    EXPECT_FALSE(hidden.Current_Picture().Drawable());
    EXPECT_EQ(hidden.Bounds(), (toolkit::Rect{0, 40, 40, 20})) << "the size comes from the header";

    // Shown without the event that would decode it, it is still drawn without its picture.
    struct Counting_Canvas final : toolkit::Canvas {
        void Fill_White(const toolkit::Rect&) override {}
        void Draw(toolkit::Point, const Picture&) override { ++drawn; }
        void Draw_Focus_Mark(const toolkit::Rect&) override {}
        int drawn = 0;
    } canvas;
    // Set_Visible alone decodes nothing. Both images are now visible and within the painted area,
    // so a count of 1 means that painting passed over the picture without pixels instead of
    // decoding it or failing.
    hidden.Set_Visible(true);
    toolkit::Paint_Form(window.form, {0, 0, 646, 433}, canvas);
    EXPECT_EQ(canvas.drawn, 1);
    EXPECT_FALSE(hidden.Current_Picture().Drawable());

    // For a shown control the failure goes straight to the caller of Set_Picture, not to the error
    // box as it does for pictures that wait.
    try {
        shown.Set_Picture(Picture::From_Resource("BMP_CUT"));
        ADD_FAILURE() << "a shown control took pixels cut short";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
    }
}

TEST_F(Form_Pictures, TheFirstFrameLeavesTheRestToBeDecodedAfterItAllFailuresInOneBox) {
    hidden.Set_Picture(Picture::From_Resource("BMP_GOOD"));
    // No control holds these two; being loaded and still alive is enough for the form to decode
    // them and report their failures.
    const Picture cut = Picture::From_Resource("BMP_CUT");
    const Picture cut_too = Picture::From_Resource("BMP_CUT_TOO");
    EXPECT_TRUE(Boxes().empty());

    window.form.First_Frame_Shown();
    EXPECT_TRUE(hidden.Current_Picture().Drawable());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Bitmap image is not valid.\nBitmap image is not valid.");
    EXPECT_EQ(Boxes()[0].caption, application_title);

    window.form.First_Frame_Shown();
    EXPECT_EQ(Boxes().size(), 1u) << "each failure is shown once";
}

// Every event that could show a control comes after the pictures are decoded; its failures are
// shown first, and the event is delivered after them.
TEST_F(Form_Pictures, AnEventBeforeThatDecodesTheWaitingPicturesFirst) {
    toolkit::Timer& timer = window.form.Find_Timer("Timer");
    const struct {
        const char* name;
        std::function<void()> event;
    } events[] = {
        {"a press",
         [&] {
             window.Native_Form().Press(toolkit::Mouse_Button::Left, {10, 10});
         }},
        {"a tick", [&] { fake::Of(timer).Fire(); }},
        {"a screen reader's press", [&] { window.form.Press(shown); }},
    };
    timer.Set_Enabled(true);
    for (const auto& e : events) {
        window.Native_Application().error_boxes.clear();
        // Both pictures are loaded anew in each round, because the event before has decoded the
        // last ones. The broken one must live until the event, or there would be no failure to
        // show.
        const Picture cut = Picture::From_Resource("BMP_CUT");
        hidden.Set_Picture(Picture::From_Resource("BMP_GOOD"));
        bool decoded_when_delivered = false;
        // Stays false both when the handler never runs and when it runs before the decoding, so
        // one flag checks the delivery and its order.
        const auto record = [&] { decoded_when_delivered = hidden.Current_Picture().Drawable(); };
        shown.On_Mouse_Down = record;
        timer.On_Tick = record;
        e.event();
        // Ends the hold left by the press case, so that the next event starts with no button down.
        window.Native_Form().Release(toolkit::Mouse_Button::Left, {10, 10});
        EXPECT_TRUE(decoded_when_delivered) << e.name;
        ASSERT_EQ(Boxes().size(), 1u) << e.name;
        EXPECT_EQ(Boxes()[0].text, "Bitmap image is not valid.") << e.name;
    }
}

}  // namespace
