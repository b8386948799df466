// The window is shown the way the application's run shows it, but the caller keeps the event loop.
#include "menu_with_texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "program_table.h"
#include "qt/qt_backend.h"

namespace bench {
namespace {

// Succeeds only if all the bytes are taken; a failed open or a short count throws. WriteOnly
// truncates, so a second write to the same name replaces the first text.
void Write(const QString& name, const std::string& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        throw std::runtime_error("cannot write " + name.toStdString());
    }
}

QString File_Of(int program) {
    return QString::fromUtf8(quorvane::Catalogue_Row(program).description_file);
}

}  // namespace

Menu_With_Texts::Menu_With_Texts(toolkit::Application& application, const std::string& many_lines,
                                 const std::string& long_text) {
    // Must come before the writes and the form: the description names carry no folder of their own
    // here, so they resolve against the working folder.
    if (!disk_.isValid() || !QDir::setCurrent(disk_.path())) {
        throw std::runtime_error("cannot make a disk folder");
    }
    // Each description file gets the short text first; the two writes after the loop then replace
    // it for programs 2 and 3.
    for (const std::string_view file : quorvane::Description_Files) {
        Write(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())), "Opis.\r\n");
    }
    Write(File_Of(2), many_lines);  // Ovu
    Write(File_Of(3), long_text);   // Tovel

    form_ = std::make_unique<Tform_main>(application);
    // A modal box raised by the show handler runs its own event loop and would hold up the
    // constructor. This timer fires inside that loop and closes each box in turn, at 10 ms
    // intervals.
    QTimer close_box;
    QObject::connect(&close_box, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    close_box.start(10);
    form_->Deliver(form_->On_Show);
    close_box.stop();
    QWidget& window = toolkit::qt::Widget_Of(*form_);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        throw std::runtime_error("the menu window was never exposed");
    }
    form_->Deliver([this] { form_->Img_ProgramyMouseDown(); });
    Finish_Animation();
    // The memo makes its view when the opening places it.
    view_ = window.findChild<QPlainTextEdit*>();
    // An enabled timer here means that the bounded ticking ran out before the animation ended.
    if (view_ == nullptr || form_->Timer.Enabled()) {
        throw std::runtime_error("the Programs section did not open");
    }
}

// Delivers the ticks back to back instead of waiting for the timer, until a tick's handler turns
// it off or 100 have run.
void Menu_With_Texts::Finish_Animation() {
    for (int tick = 0; form_->Timer.Enabled() && tick < 100; ++tick) {
        form_->Deliver(form_->Timer.On_Tick);
    }
}

// A run that pressed History may leave its animation under way, so that is finished before the
// mode is read.
void Menu_With_Texts::Reset() {
    Finish_Animation();
    if (form_->Controller().State().Mode != quorvane::Section::Programs) {
        form_->Deliver([this] { form_->Img_ProgramyMouseDown(); });
        form_->Deliver([this] { form_->Img_ProgramyMouseUp(); });
        Finish_Animation();
    }
    Choose(Text::Short);
}

// Returns without waiting for a long text, which comes in from the event loop; callers process
// events until the block count fits, 100,001 for 100,000 lines.
void Menu_With_Texts::Choose(Text text) {
    Tform_main& form = *form_;
    switch (text) {
        case Text::Many_Lines:
            form.Deliver([&form] { form.Img_OvuMouseDown(); });
            form.Deliver([&form] { form.Img_OvuMouseUp(); });
            return;
        case Text::Long_Text:
            form.Deliver([&form] { form.Img_TovelMouseDown(); });
            form.Deliver([&form] { form.Img_TovelMouseUp(); });
            return;
        case Text::Short:
            form.Deliver([&form] { form.Img_KetrixMouseDown(); });
            form.Deliver([&form] { form.Img_KetrixMouseUp(); });
            return;
    }
}

}  // namespace bench
