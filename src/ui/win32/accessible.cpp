#include "accessible.h"

#include <oleacc.h>

#include <string>

#include "win32_internal.h"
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
        case AccessibleRole::List: return ROLE_SYSTEM_LIST;
        case AccessibleRole::Link: return ROLE_SYSTEM_LINK;
        case AccessibleRole::Default: break;
    }
    return 0;
}

bool IsSelf(const VARIANT& id) { return id.vt == VT_I4 && id.lVal == CHILDID_SELF; }

// Whether the control lists items as its children (a self-drawn list).
bool HasItems(const Control* control) { return control && control->GetAccessibleRole() == AccessibleRole::List; }

// The item a child id names (ids count from 1), or -1.
int ItemOf(const Control* control, const VARIANT& id) {
    if (!HasItems(control) || id.vt != VT_I4 || id.lVal < 1 || id.lVal > control->AccessibleItemCount()) return -1;
    return static_cast<int>(id.lVal - 1);
}

BSTR AllocateText(const std::string& utf8) {
    static const auto allocate = LazyFunction<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    const std::wstring text = Widen(utf8);
    return text.empty() || !allocate ? nullptr : allocate(text.c_str());
}

void SetChildId(VARIANT* target, int item) {
    target->vt = item >= 0 ? VT_I4 : VT_EMPTY;
    if (item >= 0) target->lVal = item + 1;
}

// The system's proxy does all the work but the name and the role, which it cannot know for a
// window that draws itself. The control is looked up at each question: the window may outlive
// its peer while a screen reader still holds the proxy. A COM object is destroyed by its own
// Release, never through a pointer to the interface, so the interface's destructor stays as the
// system declares it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ControlAccessible final : public IAccessible {
public:
    ControlAccessible(HWND window, IAccessible* system, AccessibleNameSource name = {})
        : window_(window), system_(system), name_(std::move(name)) {}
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
        // The proxy's other faces (its window, its child windows) are the system's; anything
        // else, the marshalling interfaces included, is not offered, so COM marshals this object.
        // A list's children are its items, which a client then asks for by number.
        if (riid == __uuidof(IOleWindow) || (riid == __uuidof(IEnumVARIANT) && !HasItems(ControlOf(window_))))
            return system_->QueryInterface(riid, object);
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
        if (name_ && IsSelf(id)) {
            if (!name) return E_POINTER;
            *name = AllocateText(name_());
            return *name ? S_OK : S_FALSE;
        }
        Control* control = ControlOf(window_);
        const int item = ItemOf(control, id);
        if (!control || (!IsSelf(id) && item < 0)) return system_->get_accName(id, name);
        if (!name) return E_POINTER;
        *name = AllocateText(item >= 0 ? control->AccessibleItemName(item) : control->AccessibleName());
        return *name ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
        Control* control = ControlOf(window_);
        LONG mine = control && IsSelf(id) ? RoleOf(control->GetAccessibleRole()) : 0;
        if (ItemOf(control, id) >= 0) mine = ROLE_SYSTEM_LISTITEM;
        if (!mine) return system_->get_accRole(id, role);
        if (!role) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = mine;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        Control* control = ControlOf(window_);
        if (!HasItems(control)) return system_->get_accChildCount(count);
        if (!count) return E_POINTER;
        *count = control->AccessibleItemCount();
        return S_OK;
    }
    // Items are simple elements: the list answers for them.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override {
        if (ItemOf(ControlOf(window_), id) < 0) return system_->get_accChild(id, child);
        if (!child) return E_POINTER;
        *child = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* value) override { return system_->get_accValue(id, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* text) override {
        return system_->get_accDescription(id, text);
    }
    // An item's selection is its state, as in the system's lists: selectable, focusable, and
    // selected (focused too while the list has the focus), or out of view. A cell that shows the
    // choice adds "checked" to what the system says of it.
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
        Control* control = ControlOf(window_);
        const int item = ItemOf(control, id);
        if (item < 0) {
            const HRESULT result = system_->get_accState(id, state);
            if (result == S_OK && control && IsSelf(id) && state->vt == VT_I4 && control->AccessibleChecked())
                state->lVal |= STATE_SYSTEM_CHECKED;
            return result;
        }
        if (!state) return E_POINTER;
        LONG flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (item == control->AccessibleSelectedItem()) {
            flags |= STATE_SYSTEM_SELECTED;
            if (GetFocus() == window_) flags |= STATE_SYSTEM_FOCUSED;
        }
        RECT box{}, client{};
        GetClientRect(window_, &client);
        if (!ItemRect(item, box) || !IntersectRect(&box, &box, &client)) flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        state->vt = VT_I4;
        state->lVal = flags;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* help) override { return system_->get_accHelp(id, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override {
        return system_->get_accHelpTopic(file, id, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* shortcut) override {
        return system_->get_accKeyboardShortcut(id, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* id) override {
        Control* control = ControlOf(window_);
        if (!HasItems(control) || GetFocus() != window_) return system_->get_accFocus(id);
        if (!id) return E_POINTER;
        const int item = control->AccessibleSelectedItem();
        if (item < 0) {
            id->vt = VT_I4;
            id->lVal = CHILDID_SELF;
        } else {
            SetChildId(id, item);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* ids) override {
        Control* control = ControlOf(window_);
        if (!HasItems(control)) return system_->get_accSelection(ids);
        if (!ids) return E_POINTER;
        SetChildId(ids, control->AccessibleSelectedItem());
        return ids->vt == VT_EMPTY ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override {
        return system_->get_accDefaultAction(id, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override { return system_->accSelect(flags, id); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT id) override {
        const int item = ItemOf(ControlOf(window_), id);
        if (item < 0) return system_->accLocation(left, top, width, height, id);
        if (!left || !top || !width || !height) return E_POINTER;
        RECT box{};
        if (!ItemRect(item, box)) return E_FAIL;
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&box), 2);
        *left = box.left;
        *top = box.top;
        *width = box.right - box.left;
        *height = box.bottom - box.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* id) override { return system_->accHitTest(x, y, id); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override { return system_->accDoDefaultAction(id); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT id, BSTR name) override { return system_->put_accName(id, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override { return system_->put_accValue(id, value); }

private:
    // The kit's lists with items are list boxes.
    bool ItemRect(int item, RECT& box) const {
        return SendMessageW(window_, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&box)) != LB_ERR;
    }

    LONG references_ = 1;
    HWND window_;
    IAccessible* system_;
    AccessibleNameSource name_;
};
#pragma GCC diagnostic pop

}  // namespace

namespace {

// oleacc is loaded only when a screen reader or another client first asks.
IAccessible* NewAccessible(HWND window, AccessibleNameSource name) {
    static const auto create = LazyFunction<decltype(CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    if (!create) return nullptr;
    IAccessible* system = nullptr;
    if (FAILED(create(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))) || !system)
        return nullptr;
    return new ControlAccessible(window, system, std::move(name));
}

// A screen reader in another process must reach the proxy on this thread, where the controls
// live: the thread joins a single-threaded apartment at the first question, so COM delivers the
// calls through the message loop. Left outside one, the calls would be answered on COM's own
// threads while this one changes the texts they read.
void JoinApartment() {
    static const bool joined = [] {
        static const auto initialize = LazyFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        return initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    }();
    (void)joined;
}

bool Answer(IAccessible* accessible, WPARAM wParam, LRESULT& result) {
    static const auto answer = LazyFunction<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    if (!accessible) return false;
    JoinApartment();
    if (!answer) {
        accessible->Release();
        return false;
    }
    result = answer(__uuidof(IAccessible), wParam, accessible);
    accessible->Release();  // LresultFromObject holds its own reference
    return true;
}

}  // namespace

IAccessible* NewControlAccessible(HWND window) {
    Control* control = ControlOf(window);
    if (!control || control->GetAccessibleRole() == AccessibleRole::Default) return nullptr;
    return NewAccessible(window, {});
}

IAccessible* NewNamedAccessible(HWND window, AccessibleNameSource name) { return NewAccessible(window, std::move(name)); }

bool AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
    return Answer(NewControlAccessible(window), wParam, result);
}

bool AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleNameSource name, LRESULT& result) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
    return Answer(NewNamedAccessible(window, std::move(name)), wParam, result);
}

}  // namespace ui::win32
