// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/win32/cameraprivacy.h"

#include <QTest>

#include <stdexcept>

using namespace halvorn::windows;
using namespace Qt::StringLiterals;
using Kind = RegistryValue::Kind;

// Table cells are stored and fetched through Qt's meta-type system, so the value type is declared
// to it here, outside any namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(RegistryValue)

namespace {

// A default-constructed value plays the setting that is not there.
const RegistryValue absent;
const RegistryValue allow = RegistryValue::textValue("Allow");
const RegistryValue deny = RegistryValue::textValue("Deny");
const RegistryValue unreadable = RegistryValue::ofKind(Kind::unreadable);
const RegistryValue otherType = RegistryValue::ofKind(Kind::otherType);

RegistryValue number(std::uint32_t value)
{
    return RegistryValue::numberValue(value);
}

} // namespace

// Qt Test pairs the two slots by the _data suffix: the first fills the table once, the second runs
// once for each row.
class TstCameraPrivacy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decideCameraAccess_data();
    void decideCameraAccess();
};

// The columns start with allowCamera and then letAppsAccessCamera, the order in which the settings
// take effect. CameraRegistryState takes these two the other way round, so a new row must follow
// the columns and not the struct.
void TstCameraPrivacy::decideCameraAccess_data()
{
    QTest::addColumn<RegistryValue>("allowCamera");
    QTest::addColumn<RegistryValue>("letAppsAccessCamera");
    QTest::addColumn<RegistryValue>("deviceConsent");
    QTest::addColumn<RegistryValue>("userConsent");
    QTest::addColumn<RegistryValue>("desktopAppsConsent");
    // granted, denied, restricted, or a failure: the part of its message
    // that names the setting and the fault.
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing set") << absent << absent << absent << absent << absent << u"granted"_s;
    QTest::newRow("every switch on, policy leaves it to the user")
        << number(1) << number(0) << allow << allow << allow << u"granted"_s;

    QTest::newRow("cameras disabled") << number(0) << absent << absent << absent << absent << u"restricted"_s;
    // AllowCamera 0 wins over LetAppsAccessCamera 1, which on its own would grant.
    QTest::newRow("cameras disabled beats forced allow")
        << number(0) << number(1) << allow << allow << allow << u"restricted"_s;
    QTest::newRow("forced deny") << absent << number(2) << allow << allow << allow << u"restricted"_s;
    // LetAppsAccessCamera 1 ends the matter before the three consent switches, so even three Deny
    // values still give granted.
    QTest::newRow("forced allow beats every switch") << absent << number(1) << deny << deny << deny << u"granted"_s;
    QTest::newRow("device off") << absent << absent << deny << allow << allow << u"restricted"_s;
    // Both the device and the user say Deny here; the result is restricted and not denied because
    // the device switch is judged first.
    QTest::newRow("device off beats the user's switches")
        << absent << number(0) << deny << deny << deny << u"restricted"_s;

    QTest::newRow("user off") << absent << absent << allow << deny << allow << u"denied"_s;
    QTest::newRow("desktop apps off") << absent << absent << absent << allow << deny << u"denied"_s;
    QTest::newRow("only desktop apps set, off") << absent << absent << absent << absent << deny << u"denied"_s;

    QTest::newRow("AllowCamera unreadable") << unreadable << absent << absent << absent << absent
                                            << u"Microsoft\\Camera value AllowCamera cannot be read"_s;
    // The type counts before the content: the text "0" is a failure, not the number 0 that would
    // restrict.
    QTest::newRow("AllowCamera a string")
        << RegistryValue::textValue("0") << absent << absent << absent << absent << u"AllowCamera is not a DWORD"_s;
    // 2 is a valid setting for LetAppsAccessCamera, where it forces a denial, but not for
    // AllowCamera.
    QTest::newRow("AllowCamera unknown number")
        << number(2) << absent << absent << absent << absent << u"AllowCamera holds the unknown setting 2"_s;
    QTest::newRow("LetAppsAccessCamera of another type")
        << absent << otherType << absent << absent << absent << u"LetAppsAccessCamera is not a DWORD"_s;
    QTest::newRow("LetAppsAccessCamera unknown number")
        << absent << number(3) << absent << absent << absent << u"LetAppsAccessCamera holds the unknown setting 3"_s;
    // This fragment covers only the hive and the start of the path, so the row does not pin the
    // wording of the fault.
    QTest::newRow("device switch a number")
        << absent << absent << number(0) << absent << absent << u"HKLM\\SOFTWARE\\Microsoft"_s;
    QTest::newRow("user switch unreadable")
        << absent << absent << absent << unreadable << absent << u"ConsentStore\\webcam value Value cannot be read"_s;
    QTest::newRow("user switch unknown word") << absent << absent << absent << RegistryValue::textValue("Prompt")
                                              << absent << u"holds the unknown setting \"Prompt\""_s;
    // The NonPackaged part of the key tells this failure from one in the user switch, whose value
    // is also called Value.
    QTest::newRow("desktop apps switch of another type")
        << absent << absent << absent << absent << otherType << u"webcam\\NonPackaged value Value is not a string"_s;

    // The first value that decides ends the look-up.
    QTest::newRow("fault after cameras disabled")
        << number(0) << unreadable << otherType << unreadable << otherType << u"restricted"_s;
    // The user's Deny decides, so the unreadable desktop apps switch after it raises no failure.
    QTest::newRow("fault after user off") << absent << absent << allow << deny << unreadable << u"denied"_s;
    QTest::newRow("fault after forced allow")
        << absent << number(1) << unreadable << otherType << otherType << u"granted"_s;
}

void TstCameraPrivacy::decideCameraAccess()
{
    QFETCH(RegistryValue, allowCamera);
    QFETCH(RegistryValue, letAppsAccessCamera);
    QFETCH(RegistryValue, deviceConsent);
    QFETCH(RegistryValue, userConsent);
    QFETCH(RegistryValue, desktopAppsConsent);
    QFETCH(QString, expected);

    // Aggregate initialisation goes by position and all five members share a type, so swapping two
    // of them would still compile and quietly test the wrong settings.
    const CameraRegistryState state {letAppsAccessCamera, allowCamera, deviceConsent, userConsent, desktopAppsConsent};
    QString outcome;
    try {
        // The qualified name is needed: inside this slot the plain name finds the member function,
        // which hides the free one.
        switch (halvorn::windows::decideCameraAccess(state)) {
        case CameraAccess::granted:
            outcome = u"granted"_s;
            break;
        case CameraAccess::denied:
            outcome = u"denied"_s;
            break;
        case CameraAccess::restricted:
            outcome = u"restricted"_s;
            break;
        }
    } catch (const std::runtime_error &error) {
        // A failure passes if its message contains the expected fragment. A row that expects a
        // plain outcome fails here and prints the message.
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(expected), qPrintable(message));
        // Leaves before the final comparison, since outcome is still empty after a throw.
        return;
    }
    // Also catches a row that expected a failure but got an outcome, as "granted" never equals a
    // message fragment.
    QCOMPARE(outcome, expected);
}

QTEST_GUILESS_MAIN(TstCameraPrivacy)
#include "tst_cameraprivacy.moc"
