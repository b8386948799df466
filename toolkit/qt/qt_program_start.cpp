// Qt 6 backend: Start_Program (program_start.h): the POSIX start, and the watch of a program that
// wine may still give up, served by the event loop.
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <utility>

#include "posix_program_start.h"
#include "program_start.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

// A wine that fails to start, killed by a signal, is told from a program ended so by the user by
// how soon it ended: within about a second of its start, even on a loaded machine.
constexpr std::chrono::milliseconds Watch_Time{3000};

// The watch lives with the form's window, and ends with it.
void Watch(Form& owner, int watch, const std::function<void()>& gave_up) {
    auto* const notifier = new QSocketNotifier(watch, QSocketNotifier::Read, &qt::Widget_Of(owner));
    QObject::connect(notifier, &QObject::destroyed, [watch] { ::close(watch); });
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, watch, &owner, gave_up] {
                         notifier->setEnabled(false);
                         notifier->deleteLater();
                         if (posix::Gave_Up(watch)) {
                             qt::Come_Back(owner);
                             owner.Deliver(gave_up);
                         }
                     });
}

}  // namespace

Program_Start Start_Program(Form* owner, const std::string& executable,
                            const std::string& working_folder,
                            const std::function<void()>& gave_up) {
    posix::Start_Result result = posix::Start_Program(executable, working_folder, Watch_Time);
    if (result.watch >= 0) {
        if (owner && gave_up) {
            Watch(*owner, result.watch, gave_up);
        } else {
            ::close(result.watch);
        }
    }
    return {result.started, std::move(result.reason)};
}

}  // namespace toolkit
