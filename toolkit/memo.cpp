// Memos forward to their native view and feed it a long text a part at a time.
#include "memo.h"

#include <span>
#include <utility>

#include "backend.h"
#include "form.h"

namespace toolkit {

Memo::Memo(Form& owner, std::string_view name, const Rect& bounds, bool visible)
    : owner_(owner), name_(name), native_(Create_Memo_Native(owner, *this, bounds, visible)) {}
Memo::~Memo() = default;

void Memo::Place(const Rect& bounds) { native_->Place(bounds); }
Rect Memo::Bounds() const { return native_->Bounds(); }
bool Memo::Visible() const { return native_->Visible(); }
void Memo::Set_Visible(bool visible) { native_->Set_Visible(visible); }

void Memo::Clear() {
    lines_.clear();
    next_ = 0;
    native_->Clear();
}

void Memo::Set_Lines(std::vector<std::u16string> lines) {
    Clear();
    lines_ = std::move(lines);
    Take_In_Part();
}

std::vector<std::u16string> Memo::Lines() const {
    std::vector<std::u16string> lines = native_->Lines();
    lines.insert(lines.end(), lines_.begin() + static_cast<std::ptrdiff_t>(next_), lines_.end());
    return lines;
}

// A part ends before the line that would overflow it. A line is never cut: one longer than a part
// is a part of its own.
void Memo::Take_In_Part() {
    std::size_t end = next_;
    for (std::size_t units = 0; end < lines_.size(); ++end) {
        const std::size_t line_units = lines_[end].size() + 1;
        if (units > 0 && units + line_units > Part_Units) {
            break;
        }
        units += line_units;
    }
    native_->Append_Lines(std::span(lines_).subspan(next_, end - next_));
    next_ = end;
    if (next_ < lines_.size()) {
        if (!part_called_for_) {
            part_called_for_ = true;
            native_->Call_Soon([this] {
                part_called_for_ = false;
                owner_.Deliver([this] {
                    if (next_ < lines_.size()) {
                        Take_In_Part();
                    }
                });
            });
        }
        return;
    }
    lines_.clear();
    next_ = 0;
    native_->Move_Caret_To_End();
}

}  // namespace toolkit
