#include "ui/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace korva::ui {
namespace {

// The real boxes: the one shown carries the title, the text and the icon asked for.
TEST(MessaggiQt, ShowsModalBoxesWithTitleTextAndIcon) {
    const struct {
        void (MessaggiQt::*chiama)(const QString&, const QString&);
        QMessageBox::Icon icona;
    } casi[] = {{&MessaggiQt::informazione, QMessageBox::NoIcon},
                {&MessaggiQt::critico, QMessageBox::Critical}};
    for (const auto& c : casi) {
        MessaggiQt messaggi(nullptr);
        QString titolo, testo;
        QMessageBox::Icon icona{};
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            titolo = box->windowTitle();
            testo = box->text();
            icona = box->icon();
            box->accept();
        });
        (messaggi.*c.chiama)("KORVA", "riga uno\rriga due");
        EXPECT_EQ(titolo, "KORVA");
        EXPECT_EQ(testo, "riga uno\rriga due");
        EXPECT_EQ(icona, c.icona);
    }
}

} // namespace
} // namespace korva::ui
