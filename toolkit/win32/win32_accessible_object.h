// Win32 backend: the COM identity every accessible object of the backend shares, its reference
// count and the interfaces it answers to as itself.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include "win32_accessibility.h"

namespace toolkit::win32 {

// A COM object is deleted by its own Release, never through an interface, which has no virtual
// destructor: the count's last Release deletes the Object it was made as. An interface beyond
// IAccessible and its bases is the Object's to answer, in Other_Interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <class Object>
class Accessible_Object : public IAccessible {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, accessible_interface)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return static_cast<Object*>(this)->Other_Interface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete static_cast<Object*>(this);
        }
        return left;
    }

protected:
    Accessible_Object() = default;
    ~Accessible_Object() = default;

private:
    ULONG references_ = 1;
};
#pragma GCC diagnostic pop

}  // namespace toolkit::win32
