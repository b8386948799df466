// The in-memory backend: natives keep their state in plain fields, and registries let tests reach
// the native behind a core object that hides it.
#include "fake_backend.h"

#include <stdexcept>

#include "files.h"
#include "program_start.h"
#include "resources.h"

namespace fake {
namespace {

// The registry holds one map for each pair of core and fake type, from a core object's address to
// the fake native made for it. Applications, memos and timers use it: their natives enter
// themselves on construction and take themselves out on destruction, so the Of functions find
// living natives. Forms need no entry, since a form hands out its own native window.
template <typename Core, typename Fake>
std::map<const Core*, Fake*>& Registry() {
    // Made on first use, so it is ready for the first native whatever the order in which globals
    // are set up.
    static std::map<const Core*, Fake*> registry;
    return registry;
}

// Throws std::logic_error instead of giving null, so a test that asks after the native is gone
// fails at the question.
template <typename Core, typename Fake>
Fake& Look_Up(const Core& core) {
    const auto& registry = Registry<Core, Fake>();
    const auto found = registry.find(&core);
    if (found == registry.end()) {
        throw std::logic_error("no fake native behind this object");
    }
    return *found->second;
}

}  // namespace

Fake_Application::Fake_Application(const toolkit::Application& application)
    : application_(application) {
    Registry<toolkit::Application, Fake_Application>()[&application] = this;
}

Fake_Application::~Fake_Application() {
    Registry<toolkit::Application, Fake_Application>().erase(&application_);
}

// Records the form and returns at once: there is no event loop, and the caller's code after Run
// goes on directly.
void Fake_Application::Run(toolkit::Form& main_form) {
    runs.push_back(&main_form);
    State().journal.emplace_back("run");
}

void Fake_Application::Minimise() {
    ++minimise_count;
    for (Fake_Form* form : forms) {
        form->minimised = true;
    }
    State().journal.emplace_back("minimise");
}

void Fake_Application::Show_Error_Box(std::string_view text, std::string_view caption) {
    error_boxes.push_back({std::string(text), std::string(caption)});
    State().journal.push_back("error box: " + std::string(text));
    // Both records are made first, so the callback already finds this box in them.
    if (while_box_shows) {
        while_box_shows();
    }
}

Fake_Form::Fake_Form(toolkit::Form& form, int initial_outer_height)
    : outer_height(initial_outer_height), form_(form) {
    // Of throws when the application has no registered native, so that one must exist before its
    // forms.
    Of(form.Owner()).forms.push_back(this);
}

Fake_Form::~Fake_Form() {
    // The registry is searched directly because Of throws on a miss, and an exception leaving a
    // destructor ends the program. If the application's native went first, there is no list left
    // to leave.
    auto& applications = Registry<toolkit::Application, Fake_Application>();
    if (const auto found = applications.find(&form_.Owner()); found != applications.end()) {
        std::erase(found->second->forms, this);
    }
}

void Fake_Form::Press(toolkit::Mouse_Button button, toolkit::Point at, bool double_click) {
    form_.Mouse_Press(button, at, double_click);
}

void Fake_Form::Release(toolkit::Mouse_Button button, toolkit::Point at) {
    form_.Mouse_Release(button, at);
}

Fake_Memo::Fake_Memo(const toolkit::Memo& memo, const toolkit::Rect& bounds, bool visible)
    : memo_(memo), bounds_(bounds), visible_(visible) {
    Registry<toolkit::Memo, Fake_Memo>()[&memo] = this;
}

Fake_Memo::~Fake_Memo() { Registry<toolkit::Memo, Fake_Memo>().erase(&memo_); }

bool Fake_Memo::Serve_Soon() {
    std::vector<std::function<void()>> waiting;
    // Taking the queue out first keeps the loop's iterators valid when a call queues another. With
    // A and B waiting and A queueing C, this round runs A and B, and C stays in soon for the next.
    waiting.swap(soon);
    for (const std::function<void()>& call : waiting) {
        call();
    }
    return !waiting.empty();
}

Fake_Timer::Fake_Timer(toolkit::Form& owner, toolkit::Timer& timer) : owner_(owner), timer_(timer) {
    Registry<toolkit::Timer, Fake_Timer>()[&timer] = this;
}

Fake_Timer::~Fake_Timer() { Registry<toolkit::Timer, Fake_Timer>().erase(&timer_); }

bool Fake_Timer::Fire() {
    if (!enabled_) {
        return false;
    }
    // Firing leaves enabled_ as it is, so the timer can fire again until it is switched off.
    owner_.Tick(timer_);
    return true;
}

Platform& State() {
    static Platform platform;
    return platform;
}

// Assigns over the one static object, so references to State() stay valid. The registries are
// separate, and natives still alive can be found afterwards.
void Reset() { State() = Platform{}; }

Fake_Application& Of(const toolkit::Application& application) {
    return Look_Up<toolkit::Application, Fake_Application>(application);
}

// A native of another backend makes the cast throw std::bad_cast.
Fake_Form& Of(const toolkit::Form& form) { return dynamic_cast<Fake_Form&>(form.Native_Window()); }

Fake_Memo& Of(const toolkit::Memo& memo) { return Look_Up<toolkit::Memo, Fake_Memo>(memo); }

Fake_Timer& Of(const toolkit::Timer& timer) { return Look_Up<toolkit::Timer, Fake_Timer>(timer); }

}  // namespace fake

namespace toolkit {

std::unique_ptr<Application::Native> Create_Application_Native(Application& application, int&,
                                                               char**) {
    return std::make_unique<fake::Fake_Application>(application);
}

std::unique_ptr<Form::Native> Create_Form_Native(Form& form, const Form_Description& description) {
    // A client height of 400 gives an outer height of 426.
    auto native =
        std::make_unique<fake::Fake_Form>(form, description.client_height + fake::frame_height);
    native->outer_width = description.client_width;
    native->position = description.position;
    return native;
}

std::unique_ptr<Memo::Native> Create_Memo_Native(Form&, Memo& memo, const Rect& bounds,
                                                 bool visible) {
    return std::make_unique<fake::Fake_Memo>(memo, bounds, visible);
}

// The interval is ignored: time passes only when a test calls Fire, and the timer starts switched
// off.
std::unique_ptr<Timer::Native> Create_Timer_Native(Form& owner, Timer& timer, int) {
    return std::make_unique<fake::Fake_Timer>(owner, timer);
}

std::optional<std::vector<std::uint8_t>> Find_Bitmap_Resource(std::string_view name, int scale) {
    // Every scale other than 1 reads the drawings of twice the size.
    const auto& resources =
        scale == 1 ? fake::State().bitmap_resources : fake::State().twice_size_bitmap_resources;
    if (const auto found = resources.find(name); found != resources.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::optional<std::string> Read_File(std::string_view name) {
    const auto& files = fake::State().files;
    if (const auto found = files.find(name); found != files.end()) {
        return found->second;
    }
    return std::nullopt;
}

bool Room_To_Run_Left() { return true; }

char Path_Separator() { return '/'; }

// Starts nothing and never calls the callback; the result follows start_succeeds.
Program_Start Start_Program(Form* owner, const std::string& executable,
                            const std::string& working_folder, const std::function<void()>&) {
    fake::State().start_calls.push_back({owner, executable, working_folder});
    return {fake::State().start_succeeds, {}};
}

}  // namespace toolkit
