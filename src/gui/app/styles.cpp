/*
 * Turns a style name into an application-wide look by setting a Qt style, a palette and a style
 * sheet together. The palette and the sheet are both worked out from one TLook, so their colours
 * agree. Two file-level strings carry state between calls: the platform style's name, caught
 * before it is first replaced, and the name applied last. Styles::Apply needs a living
 * QApplication, and each later change of look goes through it too.
 */
#include "gui/app/styles.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {
// Hints wait a second before they show, where the platform's default is half a second.
class THintTimingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 1000;
        // Every other hint comes from the wrapped style, so the wrapper changes nothing but the
        // delay.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The base colours of one look. The constants below fill it by position, so a member added or
// moved here must be added or moved in both of them.
struct TLook
{
    QColor Window, Base, AlternateBase, Text, Button, Highlight, HighlightedText, Link, Disabled;
};

// Spreads the look's few colours over the palette roles. A setColor without a group writes the
// active, inactive and disabled groups alike, so the disabled colours must be set last or they
// would be overwritten.
QPalette palette(const TLook& look)
{
    QPalette p;
    p.setColor(QPalette::Window, look.Window);
    p.setColor(QPalette::WindowText, look.Text);
    p.setColor(QPalette::Base, look.Base);
    p.setColor(QPalette::AlternateBase, look.AlternateBase);
    p.setColor(QPalette::ToolTipBase, look.Base);
    p.setColor(QPalette::ToolTipText, look.Text);
    p.setColor(QPalette::PlaceholderText, look.Disabled);
    p.setColor(QPalette::Text, look.Text);
    p.setColor(QPalette::Button, look.Button);
    p.setColor(QPalette::ButtonText, look.Text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, look.Highlight);
    p.setColor(QPalette::HighlightedText, look.HighlightedText);
    p.setColor(QPalette::Link, look.Link);
    p.setColor(QPalette::LinkVisited, look.Link);
    // The bevel shades come from the button colour: lighter(130) multiplies its brightness by 1.3,
    // darker(250) divides it by 2.5. For iceberg's pale button the first overflows and ends as
    // white.
    p.setColor(QPalette::Light, look.Button.lighter(130));
    p.setColor(QPalette::Midlight, look.Button.lighter(115));
    p.setColor(QPalette::Mid, look.Button.darker(130));
    p.setColor(QPalette::Dark, look.Button.darker(160));
    p.setColor(QPalette::Shadow, look.Button.darker(250));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, look.Disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, look.Disabled);
    return p;
}

// The style sheet of one of the program's styles: frames and headings in its accent colour.
QString styleSheet(const TLook& look)
{
    // The one arg call fills the markers in order: %1 button, %2 a darker button for borders, %3
    // highlight, %4 text, %5 base. For iceberg %1 becomes "#dde6ef" and %3 "#2f78bd".
    return QStringLiteral(
               "QMenuBar { background: %1; border-bottom: 1px solid %2; }"
               "QStatusBar { background: %1; border-top: 1px solid %2; }"
               "QGroupBox { border: 1px solid %2; border-radius: 4px; margin-top: 1.2em; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: "
               "%3; }"
               "QHeaderView::section { background: %1; color: %4; border: none;"
               " border-right: 1px solid %2; border-bottom: 1px solid %2; padding: 3px 6px; }"
               "QToolTip { background: %5; color: %4; border: 1px solid %3; }")
        .arg(look.Button.name(), look.Button.darker(125).name(), look.Highlight.name(),
             look.Text.name(), look.Base.name());
}

const TLook iceberg{QColor(0xedf2f7), QColor(0xffffff), QColor(0xf3f7fb),
                    QColor(0x1b2836), QColor(0xdde6ef), QColor(0x2f78bd),
                    QColor(0xffffff), QColor(0x1f5fa8), QColor(0x8a96a3)};
const TLook sapphire{QColor(0x1d2533), QColor(0x151b26), QColor(0x1a2230),
                     QColor(0xe3eaf3), QColor(0x2a3547), QColor(0x2f6bc0),
                     QColor(0xffffff), QColor(0x8cb8ff), QColor(0x6f7d90)};

QString platformStyleName;
QString activeName;
} // namespace

QStringList Styles::Names()
{
    return {Platform, IcebergClassico, SapphireKamri};
}

QString Styles::Caption(const QString& name)
{
    return name == Platform ? QApplication::translate("Styles", "Platform look") : name;
}

bool Styles::Apply(const QString& name)
{
    if (!Names().contains(name))
        return false;
    // Must run before the first setStyle: afterwards the application's style is no longer the one
    // the platform chose, and the way back to it would be lost.
    if (platformStyleName.isEmpty())
        platformStyleName = QApplication::style()->name();
    const bool own = name != Platform;
    // A new object for each call, since QApplication owns the style it is given and deletes the
    // one before. The proxy in turn owns the style it wraps.
    auto* style = new THintTimingStyle(
        QStyleFactory::create(own ? QStringLiteral("Fusion") : platformStyleName));
    QApplication::setStyle(style);
    const TLook& look = name == SapphireKamri ? sapphire : iceberg;
    QApplication::setPalette(own ? palette(look) : style->standardPalette());
    // The empty sheet matters: without it the frames and colours of an own style would stay on
    // after a change to the platform look.
    qApp->setStyleSheet(own ? styleSheet(look) : QString());
    activeName = name;
    return true;
}

QString Styles::Active()
{
    return activeName;
}

void Styles::ApplyAtStart(const QString& lastGUIStyle)
{
    // Applied first as the fallback: when the second call refuses an unknown name it changes
    // nothing, and this look remains.
    Apply(IcebergClassico);
    Apply(lastGUIStyle);
}
