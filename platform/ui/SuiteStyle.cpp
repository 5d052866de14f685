#include "platform/ui/SuiteStyle.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace platform {

namespace {

const QString kStyleName = QStringLiteral("suiteStyle");

// A standard icon of the base style, asked of it when first drawn or
// measured.
class DeferredStandardIcon : public QIconEngine
{
public:
    DeferredStandardIcon(QStyle* base, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_base(base), m_which(which), m_direction(direction)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Buttons ask whether there is an icon when they are sized: before it is
    // read, it counts as one (the base style has a picture for nearly every
    // standard icon).
    bool isNull() override { return m_made && m_icon.isNull(); }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override
    {
        auto* copy = new DeferredStandardIcon(m_base, m_which, m_direction);
        copy->m_icon = m_icon;
        copy->m_made = m_made;
        return copy;
    }

private:
    const QIcon& Icon()
    {
        if (!m_made) {
            m_made = true;
            QStyleOption option;
            option.direction = m_direction;
            // A style replaced meanwhile: the application's.
            QStyle* style = m_base ? m_base.data() : QApplication::style();
            m_icon = style->standardIcon(m_which, &option);
        }
        return m_icon;
    }

    QPointer<QStyle> m_base;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    QIcon m_icon;
    bool m_made = false;
};

class SuiteStyle : public QProxyStyle
{
public:
    explicit SuiteStyle(QStyle* base)
        : QProxyStyle(base)
    {
        setObjectName(kStyleName);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // Only the direction is kept of what picks the picture: the icon
        // is drawn later, when the option and the widget may be gone.
        const Qt::LayoutDirection direction =
            option ? option->direction : widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
        return QIcon(new DeferredStandardIcon(baseStyle(), which, direction));
    }
};

} // namespace

QStyle* NewSuiteStyle(QStyle* base)
{
    return new SuiteStyle(base);
}

void InstallSuiteStyle()
{
    if (QApplication::style() && QApplication::style()->objectName() == kStyleName)
        return;
    QApplication::setStyle(NewSuiteStyle());
}

} // namespace platform
