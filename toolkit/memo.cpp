// Memos forward to their native view.
#include "memo.h"

#include "backend.h"

namespace toolkit {

Memo::Memo(Form& owner, std::string_view name, const Rect& bounds, bool visible)
    : name_(name), native_(Create_Memo_Native(owner, bounds, visible)) {}
Memo::~Memo() = default;

void Memo::Place(const Rect& bounds) { native_->Place(bounds); }
Rect Memo::Bounds() const { return native_->Bounds(); }
bool Memo::Visible() const { return native_->Visible(); }
void Memo::Set_Visible(bool visible) { native_->Set_Visible(visible); }
void Memo::Clear() { native_->Clear(); }
void Memo::Set_Lines(const std::vector<std::u16string>& lines) { native_->Set_Lines(lines); }
std::vector<std::u16string> Memo::Lines() const { return native_->Lines(); }

}  // namespace toolkit
