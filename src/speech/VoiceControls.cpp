// The voice list and the volume and rate sliders: they show and remember the
// user's choice; a reading or a save takes the values when it starts.

#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include "app/ErrorReport.h"
#include "app/Form1.h"
#include "app/Locators.h"

namespace orv {

void Form1::Combo1_Click() {
    RunUnreportedHandler(dialogs(), locators::Combo1_Click, [&] {
        settings().write(QStringLiteral("Combo1"), QString::number(comboListIndex()));
    });
}

void Form1::Slider1_Change() {
    RunUnreportedHandler(dialogs(), locators::Slider1_Change, [&] {
        lblVolume->setText(QStringLiteral("Volume Level = ") + QString::number(Slider1->value()));
        settings().write(QStringLiteral("Volume Level"), QString::number(Slider1->value()));
    });
}

void Form1::Slider2_Change() {
    RunUnreportedHandler(dialogs(), locators::Slider2_Change, [&] {
        lblSpeed->setText(QStringLiteral("Speech Rate = ") + QString::number(Slider2->value()));
        settings().write(QStringLiteral("Speech Rate"), QString::number(Slider2->value()));
    });
}

}  // namespace orv
