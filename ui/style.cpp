#include "ui/style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <optional>

namespace korva::ui {
namespace {

// An icon that the style makes only when it is first painted or measured.
class IconaDifferita final : public QIconEngine {
public:
    IconaDifferita(const QStyle* stile, QStyle::StandardPixmap quale, const QStyleOption* opzione,
                   const QWidget* widget)
        : stile_(stile)
        , quale_(quale)
        , direzione_(opzione ? std::optional(opzione->direction) : std::nullopt)
        , widget_(widget) {}

    void paint(QPainter* pittore, const QRect& box, QIcon::Mode modo, QIcon::State stato) override {
        icona().paint(pittore, box, Qt::AlignCenter, modo, stato);
    }
    QSize actualSize(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override {
        return icona().actualSize(misura, modo, stato);
    }
    QPixmap pixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override {
        return icona().pixmap(misura, modo, stato);
    }
    QPixmap scaledPixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato,
                         qreal scala) override {
        return icona().pixmap(misura, scala, modo, stato);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State stato) override {
        return icona().availableSizes(modo, stato);
    }
    QIconEngine* clone() const override { return new IconaDifferita(*this); }

private:
    const QIcon& icona() {
        if (icona_.isNull() && stile_) {
            QStyleOption opzione;
            if (direzione_)
                opzione.direction = *direzione_;
            icona_ = stile_->standardIcon(quale_, direzione_ ? &opzione : nullptr, widget_);
        }
        return icona_;
    }

    QPointer<const QStyle> stile_;
    QStyle::StandardPixmap quale_;
    std::optional<Qt::LayoutDirection> direzione_; // the one of the option given, if any
    QPointer<const QWidget> widget_;
    QIcon icona_;
};

} // namespace

StileFusion::StileFusion()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon StileFusion::standardIcon(StandardPixmap quale, const QStyleOption* opzione,
                                const QWidget* widget) const {
    if (quale == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new IconaDifferita(baseStyle(), quale, opzione, widget));
    return QProxyStyle::standardIcon(quale, opzione, widget);
}

void usaStileFusion() {
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        QApplication::setStyle(new StileFusion);
}

} // namespace korva::ui
