// Memos forward to their native view and feed it a long text a part at a time.
#include "memo.h"

#include <memory>
#include <new>
#include <span>
#include <utility>

#include "backend.h"
#include "error.h"
#include "form.h"

namespace toolkit {

Memo::Memo(Form& owner, std::string_view name, const Rect& bounds, bool visible)
    : owner_(owner), name_(name), native_(Create_Memo_Native(owner, *this, bounds, visible)) {}
Memo::~Memo() = default;

void Memo::Place(const Rect& bounds) { native_->Place(bounds); }
Rect Memo::Bounds() const { return native_->Bounds(); }
bool Memo::Visible() const { return native_->Visible(); }
void Memo::Set_Visible(bool visible) {
    const bool was = native_->Visible();
    native_->Set_Visible(visible);
    if (was && !visible) {
        owner_.Memo_Hidden(*this);
    }
}
void Memo::Take_Focus(bool show_caret) { native_->Take_Focus(show_caret); }

void Memo::Clear() {
    Clear_Source();
    native_->Clear();
}

void Memo::Set_Lines(std::size_t count, Line_Source line, std::string failure) {
    Clear();
    count_ = count;
    source_ = std::move(line);
    failure_ = std::move(failure);
    Take_In_Part_Or_Fail();
}

void Memo::Set_Lines(std::vector<std::u16string> lines) {
    const auto held = std::make_shared<const std::vector<std::u16string>>(std::move(lines));
    Set_Lines(
        held->size(), [held](std::size_t index) { return (*held)[index]; },
        "Not enough memory for the text of " + name_);
}

std::vector<std::u16string> Memo::Lines() const {
    std::vector<std::u16string> lines = native_->Lines();
    for (std::size_t index = next_; index < count_; ++index) {
        lines.push_back(index == next_ && carried_ ? *carried_ : source_(index));
    }
    return lines;
}

// A part ends before the line that would overflow it. A line is never cut: one longer than a part
// is a part of its own.
void Memo::Take_In_Part() {
    std::vector<std::u16string> part;
    for (std::size_t units = 0; next_ < count_; ++next_) {
        if (!carried_) {
            carried_ = source_(next_);
        }
        const std::size_t line_units = carried_->size() + 1;
        if (!part.empty() && units + line_units > native_->Part_Units()) {
            break;
        }
        units += line_units;
        part.push_back(std::move(*carried_));
        carried_.reset();
    }
    native_->Append_Lines(part);
    if (next_ < count_) {
        Call_Back();
        return;
    }
    Clear_Source();
    native_->Place_Caret_After_Fill();
}

// Part of a text is no text to show: the view lets go of it, and the failure is reported from
// the event loop, so that a choice in whose handler the text first comes in still ends.
void Memo::Take_In_Part_Or_Fail() {
    try {
        Take_In_Part();
    } catch (const std::bad_alloc&) {
        Clear_Source();
        native_->Clear();
        failed_ = failure_;
        Call_Back();
    }
}

void Memo::Call_Back() {
    if (called_back_) {
        return;
    }
    called_back_ = true;
    native_->Call_Soon([this] {
        called_back_ = false;
        owner_.Deliver([this] { Serve_Call_Back(); });
    });
}

void Memo::Serve_Call_Back() {
    if (failed_) {
        const std::string failure = std::move(*failed_);
        failed_.reset();
        if (next_ < count_) {
            Call_Back();
        }
        throw Error(failure);
    }
    if (next_ < count_) {
        Take_In_Part_Or_Fail();
    }
}

void Memo::Clear_Source() {
    count_ = 0;
    source_ = nullptr;
    next_ = 0;
    carried_.reset();
}

}  // namespace toolkit
