#include "accessible.h"

#include <oleacc.h>

#include <string>

#include "child_peer.h"
#include "platform/win32/lazy_library.h"

namespace ui::win32 {

namespace {

using platform::win32::LazyFunction;

LONG RoleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
        case AccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
        case AccessibleRole::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
        case AccessibleRole::Separator: return ROLE_SYSTEM_SEPARATOR;
        case AccessibleRole::Default: break;
    }
    return 0;
}

bool IsSelf(const VARIANT& id) { return id.vt == VT_I4 && id.lVal == CHILDID_SELF; }

// The system's proxy does all the work but the name and the role, which it cannot know for a
// window that draws itself. The control is looked up at each question: the window may outlive
// its peer while a screen reader still holds the proxy. A COM object is destroyed by its own
// Release, never through a pointer to the interface, so the interface's destructor stays as the
// system declares it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ControlAccessible final : public IAccessible {
public:
    ControlAccessible(HWND window, IAccessible* system) : window_(window), system_(system) {}
    ~ControlAccessible() { system_->Release(); }
    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The proxy's other faces (its window, its children) are the system's; anything else,
        // the marshalling interfaces included, is not offered, so COM marshals this object.
        if (riid == __uuidof(IOleWindow) || riid == __uuidof(IEnumVARIANT)) return system_->QueryInterface(riid, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return system_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return system_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
        return system_->Invoke(id, riid, locale, flags, params, result, exception, argument);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
        Control* control = ControlOf(window_);
        if (!control || !IsSelf(id)) return system_->get_accName(id, name);
        if (!name) return E_POINTER;
        static const auto allocate = LazyFunction<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
        const std::wstring text = Widen(control->AccessibleName());
        *name = text.empty() || !allocate ? nullptr : allocate(text.c_str());
        return *name ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
        Control* control = ControlOf(window_);
        const LONG mine = control && IsSelf(id) ? RoleOf(control->GetAccessibleRole()) : 0;
        if (!mine) return system_->get_accRole(id, role);
        if (!role) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = mine;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return system_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override { return system_->get_accChild(id, child); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override { return system_->get_accValue(id, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* text) override {
        return system_->get_accDescription(id, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override { return system_->get_accState(id, state); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override { return system_->get_accHelp(id, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override {
        return system_->get_accHelpTopic(file, id, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* shortcut) override {
        return system_->get_accKeyboardShortcut(id, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* id) override { return system_->get_accFocus(id); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* ids) override { return system_->get_accSelection(ids); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override {
        return system_->get_accDefaultAction(id, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override { return system_->accSelect(flags, id); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT id) override {
        return system_->accLocation(left, top, width, height, id);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* id) override { return system_->accHitTest(x, y, id); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override { return system_->accDoDefaultAction(id); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT id, BSTR name) override { return system_->put_accName(id, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override { return system_->put_accValue(id, value); }

private:
    LONG references_ = 1;
    HWND window_;
    IAccessible* system_;
};
#pragma GCC diagnostic pop

}  // namespace

IAccessible* NewControlAccessible(HWND window) {
    Control* control = ControlOf(window);
    if (!control || control->GetAccessibleRole() == AccessibleRole::Default) return nullptr;
    // oleacc is loaded only when a screen reader or another client first asks.
    static const auto create = LazyFunction<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    if (!create) return nullptr;
    IAccessible* system = nullptr;
    if (FAILED(create(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))) || !system)
        return nullptr;
    return new ControlAccessible(window, system);
}

bool AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
    static const auto answer = LazyFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    IAccessible* accessible = answer ? NewControlAccessible(window) : nullptr;
    if (!accessible) return false;
    result = answer(__uuidof(IAccessible), wParam, accessible);
    accessible->Release();  // LresultFromObject holds its own reference
    return true;
}

}  // namespace ui::win32
