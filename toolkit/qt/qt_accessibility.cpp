// Qt 6 backend: Install_Accessibility and Announce_Visibility (qt_backend.h), what screen readers
// see of a form, through Qt's accessibility and its AT-SPI bridge. The form paints its image
// controls itself, so each has an interface of its own here: a push button with a press action when
// it takes the mouse, a graphic otherwise; the memo's text view has Qt's own.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "form.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

class Image_Accessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Image_Accessible(QAccessibleInterface& parent, QWidget& widget, Form& form, Image& image)
        : parent_(parent), widget_(&widget), form_(form), image_(image) {}

    bool isValid() const override { return !widget_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return qt::To_QString(image_.Accessible_Name());
            case QAccessible::Description:
                return qt::To_QString(image_.Accessible_Description());
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (widget_.isNull()) {
            return {};
        }
        const Rect& b = image_.Bounds();
        return {widget_->mapToGlobal(QPoint(b.left, b.top)), QSize(b.width, b.height)};
    }

    QAccessible::Role role() const override {
        return image_.Pressable() ? QAccessible::Button : QAccessible::Graphic;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const bool shown = image_.Visible() && !widget_.isNull() && widget_->isVisible() &&
                           !widget_->isMinimized();
        state.invisible = !image_.Visible();
        state.offscreen = !shown;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface && image_.Pressable()) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The reader's call returns first: the press may show an error box, which waits for the user.
    void doAction(const QString& action) override {
        if (action != pressAction() || widget_.isNull() || !form_.Can_Press(image_)) {
            return;
        }
        QMetaObject::invokeMethod(
            widget_.data(), [&form = form_, &image = image_] { form.Press(image); },
            Qt::QueuedConnection);
    }

private:
    QAccessibleInterface& parent_;
    QPointer<QWidget> widget_;
    Form& form_;
    Image& image_;
};

// The window, named without the caption's centring spaces. Its children are the image controls
// in creation order, then its child widgets: the memo was created after every image.
class Form_Accessible final : public QAccessibleWidget {
public:
    Form_Accessible(QWidget& widget, Form& form)
        : QAccessibleWidget(&widget, QAccessible::Window), form_(form) {}
    ~Form_Accessible() override {
        for (const QAccessible::Id id : ids_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    Form_Accessible(const Form_Accessible&) = delete;
    Form_Accessible& operator=(const Form_Accessible&) = delete;

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return qt::To_QString(form_.Accessible_Name());
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return Images() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0) {
            return nullptr;
        }
        if (index < Images()) {
            return Image_Interface(static_cast<std::size_t>(index));
        }
        return QAccessibleWidget::child(index - Images());
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < images_.size(); ++i) {
            if (images_[i] == child) {
                return static_cast<int>(i);
            }
        }
        const int widget_index = QAccessibleWidget::indexOfChild(child);
        return widget_index < 0 ? -1 : Images() + widget_index;
    }

    // What lies on top at the point: a child widget, else the last visible image there.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* candidate = child(i);
            if (candidate != nullptr && !candidate->state().invisible &&
                candidate->rect().contains(x, y)) {
                return candidate;
            }
        }
        return nullptr;
    }

    QAccessibleInterface* Image_Interface(std::size_t index) const {
        while (images_.size() < form_.Images().size()) {
            auto* made = new Image_Accessible(*const_cast<Form_Accessible*>(this), *widget(), form_,
                                              *form_.Images()[images_.size()]);
            images_.push_back(made);
            ids_.push_back(QAccessible::registerAccessibleInterface(made));
        }
        return index < images_.size() ? images_[index] : nullptr;
    }

private:
    int Images() const { return static_cast<int>(form_.Images().size()); }

    Form& form_;
    // Made when a reader first asks, and owned by Qt's registry from then on.
    mutable std::vector<QAccessibleInterface*> images_;
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* Accessible_Of(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    Form* form = widget != nullptr ? qt::Form_Of(*widget) : nullptr;
    return form != nullptr ? new Form_Accessible(*widget, *form) : nullptr;
}

}  // namespace

namespace qt {

void Install_Accessibility() { QAccessible::installFactory(&Accessible_Of); }

void Announce_Visibility(QWidget& widget, const Form& form, const Image& image) {
    if (!QAccessible::isActive()) {
        return;
    }
    auto* window = dynamic_cast<Form_Accessible*>(QAccessible::queryAccessibleInterface(&widget));
    if (window == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < form.Images().size(); ++i) {
        if (form.Images()[i].get() == &image) {
            QAccessibleEvent event(window->Image_Interface(i), image.Visible()
                                                                   ? QAccessible::ObjectShow
                                                                   : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&event);
        }
    }
}

}  // namespace qt
}  // namespace toolkit
