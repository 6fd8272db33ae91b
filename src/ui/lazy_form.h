#pragma once
// A window made on first use. The first Get makes it with the maker it was given and runs its
// creation event; every later Get returns the same window, which lives as long as its owner.
#include <functional>
#include <memory>
#include <utility>

namespace ui {

template <typename F>
class LazyForm {
public:
    using Maker = std::function<std::unique_ptr<F>()>;

    LazyForm() = default;
    explicit LazyForm(Maker make) : make_(std::move(make)) {}
    void SetMaker(Maker make) { make_ = std::move(make); }

    F& Get() {
        if (!form_) {
            form_ = make_();
            form_->Create();
        }
        return *form_;
    }
    F* operator->() { return &Get(); }
    // The window once made, else null; makes nothing.
    F* IfMade() const { return form_.get(); }
    // Lets the window go; the next Get makes it anew (after its stores changed under it).
    void Reset() { form_.reset(); }

private:
    Maker make_;
    std::unique_ptr<F> form_;
};

}  // namespace ui
