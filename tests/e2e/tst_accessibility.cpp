// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Halvorn as a screen reader sees it: the accessibility bus that Orca reads
// (at-spi2-core's launcher and registry on a private session bus, told that a
// screen reader runs), read with libatspi, the screen readers' own client
// library. The page's tree as shipped, Halvorn's own controls and dialogs,
// and the keyboard's way round the window, told by the focus events.

#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"
#include "engine/qtwebengine/qtwebengineversion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <atspi/atspi.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

struct Unref
{
    void operator()(void *object) const { g_object_unref(object); }
};
using Accessible = std::unique_ptr<AtspiAccessible, Unref>;

QString owned(gchar *text)
{
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

QString nameOf(AtspiAccessible *object)
{
    atspi_accessible_clear_cache(object);
    return owned(atspi_accessible_get_name(object, nullptr));
}

QString descriptionOf(AtspiAccessible *object)
{
    return owned(atspi_accessible_get_description(object, nullptr));
}

QString roleOf(AtspiAccessible *object)
{
    return owned(atspi_accessible_get_role_name(object, nullptr));
}

// Where it says it is, in the window's coordinates; empty when it says nothing.
QRect extentsOf(AtspiAccessible *object)
{
    AtspiComponent *component = atspi_accessible_get_component_iface(object);
    if (!component)
        return {};
    AtspiRect *rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_WINDOW, nullptr);
    g_object_unref(component);
    if (!rect)
        return {};
    const QRect extents(rect->x, rect->y, rect->width, rect->height);
    g_boxed_free(ATSPI_TYPE_RECT, rect);
    return extents;
}

bool hasState(AtspiAccessible *object, AtspiStateType state)
{
    atspi_accessible_clear_cache(object);
    AtspiStateSet *states = atspi_accessible_get_state_set(object);
    const bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

// "push button 'OK'": what a screen reader would say of it, for messages.
QString said(AtspiAccessible *object)
{
    return object ? u"%1 '%2'"_s.arg(roleOf(object), nameOf(object)) : u"nothing"_s;
}

// What said() says of an object with `role` and `name`, in the words of the
// library's own version.
QString saying(AtspiRole role, const QString &name)
{
    return u"%1 '%2'"_s.arg(owned(atspi_role_get_name(role)), name);
}

// The first object under `root`, depth first, that `matches`; objects that
// do not show (and what is in them) only when `hiddenToo`.
Accessible find(AtspiAccessible *root, const std::function<bool(AtspiAccessible *)> &matches, bool hiddenToo = false)
{
    const int count = atspi_accessible_get_child_count(root, nullptr);
    for (int i = 0; i < count; ++i) {
        Accessible child(atspi_accessible_get_child_at_index(root, i, nullptr));
        if (!child || (!hiddenToo && !hasState(child.get(), ATSPI_STATE_SHOWING)))
            continue;
        if (matches(child.get()))
            return child;
        if (Accessible found = find(child.get(), matches, hiddenToo))
            return found;
    }
    return {};
}

std::function<bool(AtspiAccessible *)> withRole(AtspiRole role, const QString &name = {})
{
    return [role, name](AtspiAccessible *object) {
        return atspi_accessible_get_role(object, nullptr) == role && (name.isNull() || nameOf(object) == name);
    };
}

// Gives the keyboard to the page's control named `name` under `document`,
// as a screen reader moving there does: the control once it has it, or
// nothing.
Accessible focusPageControl(AtspiAccessible *document, const QString &name)
{
    Accessible control = find(document, [&name](AtspiAccessible *object) { return nameOf(object) == name; });
    AtspiAction *action = control ? atspi_accessible_get_action_iface(control.get()) : nullptr;
    if (!action)
        return {};
    const bool done = atspi_action_do_action(action, 0, nullptr);
    g_object_unref(action);
    const QDeadlineTimer deadline(10000);
    while (done && !hasState(control.get(), ATSPI_STATE_FOCUSED) && !deadline.hasExpired())
        QTest::qWait(100);
    return done && hasState(control.get(), ATSPI_STATE_FOCUSED) ? std::move(control) : Accessible();
}

// Every object under `root` that `matches`, shown or not.
void collect(AtspiAccessible *root, const std::function<bool(AtspiAccessible *)> &matches, QStringList &found)
{
    const int count = atspi_accessible_get_child_count(root, nullptr);
    for (int i = 0; i < count; ++i) {
        Accessible child(atspi_accessible_get_child_at_index(root, i, nullptr));
        if (!child)
            continue;
        if (matches(child.get()))
            found << said(child.get());
        collect(child.get(), matches, found);
    }
}

// What a state change of `type` ("object:state-changed:focused") names
// as it comes on, in order: whatever gains the keyboard, whatever shows.
class StateEvents
{
public:
    explicit StateEvents(const char *type)
        : m_type(type)
        , m_listener(atspi_event_listener_new(&StateEvents::received, this, nullptr))
    {
        atspi_event_listener_register(m_listener, m_type, nullptr);
    }
    ~StateEvents()
    {
        atspi_event_listener_deregister(m_listener, m_type, nullptr);
        g_object_unref(m_listener);
    }
    StateEvents(const StateEvents &) = delete;
    StateEvents &operator=(const StateEvents &) = delete;

    QStringList take() { return std::exchange(m_said, {}); }
    // What the last event named, once no other has come for a moment.
    QString settled()
    {
        qsizetype seen = -1;
        while (seen != m_said.size()) {
            seen = m_said.size();
            QTest::qWait(700);
        }
        return m_said.isEmpty() ? QString() : m_said.last();
    }

private:
    static void received(AtspiEvent *event, void *self)
    {
        if (event->detail1 == 1)
            static_cast<StateEvents *>(self)->m_said << said(event->source);
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }

    const char *m_type;
    AtspiEventListener *m_listener;
    QStringList m_said;
};

enum class Setup { page, dialogsPage, refusedCertificate, blockedProfile };

// Halvorn on a server and a HOME set up by the test.
struct OwnRun
{
    OwnRun(const ServerIdentity &identity, const QString &startPage)
        : server(identity, startPage)
    { }

    TestServer server;
    TestHome home {testCertificates()};
    std::unique_ptr<AppRun> app;
};

} // namespace

class TstAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageIsReadAsShipped();
    void frameOfAnotherSiteIsRead();
    void halvornsOwnControlsAreNamed();
    void tabGoesRoundTheWindow_data();
    void tabGoesRoundTheWindow();
    void scriptDialogsAreNamedDialogs_data();
    void scriptDialogsAreNamedDialogs();
    void findBarIsNamed();
    void halvornsDialogsAreNamed_data();
    void halvornsDialogsAreNamed();
    void deadPageLeavesTheTree();
    void messagesAreAnnounced_data();
    void messagesAreAnnounced();
    void positionsAreWhereThingsShow();

private:
    QProcess &appProcess() { return m_run ? m_run->app.process() : m_ownRun->app->process(); }
    // The application's accessible object, once it is on the bus.
    Accessible application();
    // Waits for an object of the application's that `matches` to show.
    Accessible waitFor(const std::function<bool(AtspiAccessible *)> &matches, const char *what);
    void pressKeys(const QList<QByteArray> &keys);
    // Asks each of `held` for its parent (and what that is), name and children, and walks the
    // application's tree, as a screen reader keeps doing, for `ms`.
    void keepAsking(const std::vector<Accessible> &held, int ms);

    QProcess m_bus;
    QProcess m_launcher;
    QString m_busAddress;
    std::unique_ptr<WindowManager> m_windowManager;
    std::unique_ptr<PageRun> m_run;
    std::unique_ptr<OwnRun> m_ownRun;
    Accessible m_document;
};

void TstAccessibility::initTestCase()
{
    // A session bus of the test's own, on which the launcher starts the
    // accessibility bus and its registry as a desktop session does, with a
    // screen reader said to be running: what makes toolkits expose their
    // windows.
    m_bus.start(u"dbus-daemon"_s,
        {u"--config-file=" HALVORN_TEST_SUPPORT_DIR "/session-bus.conf"_s, u"--nofork"_s, u"--print-address=1"_s});
    QVERIFY2(m_bus.waitForReadyRead(10000), "the private session bus did not start");
    m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    // Nothing of the user's asks for the page's accessibility: Halvorn must.
    qunsetenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY");
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"GSETTINGS_BACKEND"_s, u"memory"_s);
    m_launcher.setProcessEnvironment(environment);
    m_launcher.start(
        u"/usr/libexec/at-spi-bus-launcher"_s, {u"--launch-immediately"_s, u"--a11y=1"_s, u"--screen-reader=1"_s});
    QVERIFY2(m_launcher.waitForStarted(), qPrintable(m_launcher.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(QProcess::execute(u"dbus-send"_s,
                                 {u"--session"_s, u"--print-reply"_s, u"--dest=org.a11y.Bus"_s, u"/org/a11y/bus"_s,
                                     u"org.a11y.Bus.GetAddress"_s})
            == 0,
        10000);
    QCOMPARE(atspi_init(), 0);

    m_windowManager = std::make_unique<WindowManager>();
    QVERIFY2(m_windowManager->started(), qPrintable(m_windowManager->errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), 10000);
}

void TstAccessibility::cleanupTestCase()
{
    m_windowManager.reset();
    m_launcher.terminate();
    m_launcher.waitForFinished();
    m_bus.terminate();
    m_bus.waitForFinished();
}

void TstAccessibility::init()
{
    // It starts Halvorn itself, once it listens.
    if (QTest::currentTestFunction() == QByteArrayView("messagesAreAnnounced"))
        return;
    const QByteArrayView test(QTest::currentTestFunction());
    const auto [page, title] = test == "halvornsDialogsAreNamed"
        ? std::pair(u"accessible-dialogs"_s, u"Accessible dialogs"_s)
        : test == "frameOfAnotherSiteIsRead" ? std::pair(u"accessible-frame"_s, u"Page with a sign-in frame"_s)
                                             : std::pair(u"accessible"_s, u"Accessible page"_s);
    m_run = std::make_unique<PageRun>(page, QStringList {u"DBUS_SESSION_BUS_ADDRESS="_s + m_busAddress});
    m_document = waitFor(withRole(ATSPI_ROLE_DOCUMENT_WEB, title), "the page's document");
}

void TstAccessibility::cleanup()
{
    m_document.reset();
    m_run.reset();
    m_ownRun.reset();
}

Accessible TstAccessibility::application()
{
    Accessible desktop(atspi_get_desktop(0));
    const int count = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (int i = 0; i < count; ++i) {
        Accessible child(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
        if (child && qint64(atspi_accessible_get_process_id(child.get(), nullptr)) == appProcess().processId())
            return child;
    }
    return {};
}

Accessible TstAccessibility::waitFor(const std::function<bool(AtspiAccessible *)> &matches, const char *what)
{
    QDeadlineTimer deadline(pageTimeoutMs);
    while (!deadline.hasExpired() && appProcess().state() == QProcess::Running) {
        if (Accessible app = application())
            if (Accessible found = find(app.get(), matches))
                return found;
        QTest::qWait(250);
    }
    qWarning("%s never showed", what);
    return {};
}

void TstAccessibility::pressKeys(const QList<QByteArray> &keys)
{
    for (const QByteArray &key : keys) {
        QVERIFY2(pressKey(appProcess().processId(), key.constData()), key.constData());
        QTest::qWait(300);
    }
}

void TstAccessibility::pageIsReadAsShipped()
{
    QVERIFY(m_document);
    // The page's own elements, with the roles and names its markup gives.
    const struct
    {
        AtspiRole role;
        QString name;
    } expected[] = {
        {ATSPI_ROLE_HEADING, u"Welcome"_s},
        {ATSPI_ROLE_LINK, u"A link"_s},
        {ATSPI_ROLE_TEXT, u"Your name"_s},
        {ATSPI_ROLE_PUSH_BUTTON, u"Alert"_s},
        {ATSPI_ROLE_PUSH_BUTTON, u"Prompt"_s},
    };
    for (const auto &[role, name] : expected)
        QVERIFY2(find(m_document.get(), withRole(role, name)),
            qPrintable(u"no %1 '%2' in the page"_s.arg(owned(atspi_role_get_name(role)), name)));
    QVERIFY(hasState(m_document.get(), ATSPI_STATE_FOCUSED));
}

// A sign-in or chat frame of another site is read like the page around it,
// and Tab into its field says so: wherever the engine runs the frame.
void TstAccessibility::frameOfAnotherSiteIsRead()
{
    QVERIFY(m_document);
    Accessible field = waitFor(withRole(ATSPI_ROLE_TEXT, u"User name"_s), "the frame's field");
    QVERIFY(field);
    QVERIFY(find(m_document.get(), withRole(ATSPI_ROLE_HEADING, u"Sign in"_s)));
    StateEvents focus("object:state-changed:focused");
    pressKeys({"Tab"});
    focus.settled();
    const QStringList events = focus.take();
    QVERIFY2(events.contains(said(field.get())), qPrintable(u"focus events: "_s + events.join(u", ")));
}

void TstAccessibility::halvornsOwnControlsAreNamed()
{
    Accessible app = application();
    QVERIFY(app);
    QVERIFY2(find(app.get(), withRole(ATSPI_ROLE_HEADING, u"Halvorn"_s)), "the app bar's title is no heading");
    // The screen is a layout: nothing reports it as a tab that always has
    // the keyboard.
    QStringList tabs;
    collect(app.get(), withRole(ATSPI_ROLE_PAGE_TAB), tabs);
    QVERIFY2(tabs.isEmpty(), qPrintable(tabs.join(u", ")));
    // Nothing of Halvorn's that is hidden can take the keyboard.
    QStringList hiddenFocusable;
    collect(
        app.get(),
        [](AtspiAccessible *object) {
            return !hasState(object, ATSPI_STATE_SHOWING) && hasState(object, ATSPI_STATE_FOCUSABLE)
                && atspi_accessible_get_role(object, nullptr) != ATSPI_ROLE_LABEL;
        },
        hiddenFocusable);
    QVERIFY2(hiddenFocusable.isEmpty(), qPrintable(hiddenFocusable.join(u", ")));
}

void TstAccessibility::tabGoesRoundTheWindow_data()
{
    QTest::addColumn<QList<QByteArray>>("keys");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    // Eight Tabs reach the page's last control.
    const QList<QByteArray> toLastControl(8, "Tab");
    QTest::newRow("Tab past the last control")
        << toLastControl + QList<QByteArray> {"Tab"} << int(ATSPI_ROLE_LINK) << u"A link"_s;
    QTest::newRow("Shift+Tab before the first")
        << QList<QByteArray> {"Tab", "Shift+Tab"} << int(ATSPI_ROLE_LINK) << u"Another site"_s;
    QTest::newRow("round and back") << toLastControl + QList<QByteArray> {"Tab", "Shift+Tab"} << int(ATSPI_ROLE_LINK)
                                    << u"Another site"_s;
}

void TstAccessibility::tabGoesRoundTheWindow()
{
    QFETCH(QList<QByteArray>, keys);
    QFETCH(int, role);
    QFETCH(QString, name);

    Accessible control = find(m_document.get(), withRole(AtspiRole(role), name));
    QVERIFY(control);
    StateEvents focus("object:state-changed:focused");
    pressKeys(keys);
    focus.settled();
    const QStringList events = focus.take();
    // The keyboard goes on round to the page's control and stays there, and
    // a focus event names it: it never stops on nothing.
    QVERIFY2(events.contains(said(control.get())), qPrintable(u"focus events: "_s + events.join(u", ")));
    QVERIFY2(hasState(control.get(), ATSPI_STATE_FOCUSED), qPrintable(u"focus events: "_s + events.join(u", ")));
}

void TstAccessibility::scriptDialogsAreNamedDialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("isPrompt");

    QTest::newRow("alert") << u"Alert"_s << u"Hello from the page"_s << false;
    QTest::newRow("confirm") << u"Confirm"_s << u"Go on?"_s << false;
    QTest::newRow("prompt") << u"Prompt"_s << u"Your name?"_s << true;
}

void TstAccessibility::scriptDialogsAreNamedDialogs()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(bool, isPrompt);

    // The page's button takes the keyboard as a screen reader moves there,
    // and the user presses it.
    Accessible pageButton = focusPageControl(m_document.get(), button);
    QVERIFY(pageButton);
    pressKeys({"space"});

    const QString title = u"127.0.0.1:%1 says"_s.arg(startPort());
    Accessible dialog = waitFor(withRole(ATSPI_ROLE_DIALOG, title), "the dialog");
    QVERIFY(dialog);
    // The message is read with the dialog: its description where the
    // toolkit passes that on (Qt 6.8), a text inside it in any case.
    QVERIFY(descriptionOf(dialog.get()) == message || find(dialog.get(), withRole(ATSPI_ROLE_LABEL, message)));
    Accessible ok = find(dialog.get(), withRole(ATSPI_ROLE_PUSH_BUTTON, u"OK"_s));
    QVERIFY(ok);
    QVERIFY2(hasState(ok.get(), ATSPI_STATE_IS_DEFAULT), "OK is not the default button");
    if (isPrompt) {
        Accessible answer = find(dialog.get(), withRole(ATSPI_ROLE_TEXT));
        QVERIFY(answer);
        QCOMPARE(nameOf(answer.get()), message);
        QVERIFY(hasState(answer.get(), ATSPI_STATE_FOCUSED));
    } else {
        QVERIFY(hasState(ok.get(), ATSPI_STATE_FOCUSED));
    }

    // Esc answers it, and the keyboard is the page's button's again.
    pressKeys({"Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!find(application().get(), withRole(ATSPI_ROLE_DIALOG, title)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(hasState(pageButton.get(), ATSPI_STATE_FOCUSED), 10000);
}

void TstAccessibility::findBarIsNamed()
{
    StateEvents focus("object:state-changed:focused");
    pressKeys({"Control+f"});
    Accessible field = waitFor(withRole(ATSPI_ROLE_TEXT, u"Find in page"_s), "the find field");
    QVERIFY(field);
    QVERIFY(hasState(field.get(), ATSPI_STATE_FOCUSED));
    QCOMPARE(focus.settled(), saying(ATSPI_ROLE_TEXT, u"Find in page"_s));

    // The matches are read out with the field.
    pressKeys({"l", "i", "n", "k"});
    QTRY_COMPARE_WITH_TIMEOUT(descriptionOf(field.get()), u"1 of 1"_s, 10000);

    // Closed, it is out of the way: nothing of it shows or takes the keyboard.
    pressKeys({"Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!find(application().get(), withRole(ATSPI_ROLE_TEXT, u"Find in page"_s)), 10000);
}

void TstAccessibility::halvornsDialogsAreNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QList<QByteArray>>("arrows");
    QTest::addColumn<QString>("focusedAfterArrows");

    QTest::newRow("colour") << u"Colour"_s << QByteArray("space") << u"Choose a color"_s
                            << saying(ATSPI_ROLE_TEXT, u"Hex colour"_s) << QList<QByteArray>() << QString();
    // The selected row takes the keyboard, and hands it back to the list
    // when going into a folder takes the row away.
    QTest::newRow("folder") << u"Folder"_s << QByteArray("space") << u"Choose a folder"_s
                            << saying(ATSPI_ROLE_LIST, u"Folders"_s)
                            << QList<QByteArray> {"Down", "Down", "Right", "Down"}
                            << saying(ATSPI_ROLE_LIST_ITEM, u"inner"_s);
    QTest::newRow("external link") << u"Mail"_s << QByteArray("Return") << u"Open this link with another application?"_s
                                   << saying(ATSPI_ROLE_PUSH_BUTTON, u"Cancel"_s) << QList<QByteArray>() << QString();
    QTest::newRow("PDF") << u"Print"_s << QByteArray("space") << u"Save page as PDF"_s
                         << saying(ATSPI_ROLE_TEXT, u"File name"_s) << QList<QByteArray>() << QString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Only later engines ask which screen or window to share.
    QTest::newRow("screen share") << u"Share"_s << QByteArray("space") << u"Share your screen"_s
                                  << saying(ATSPI_ROLE_LIST, u"Screens and windows"_s)
                                  << QList<QByteArray> {"Down", "Up"}
                                  << saying(ATSPI_ROLE_LIST_ITEM, u"Entire screen"_s);
#endif
    QTest::newRow("sign-in") << u"Sign in"_s << QByteArray("Return") << u"Sign in"_s
                             << saying(ATSPI_ROLE_TEXT, u"Username"_s) << QList<QByteArray>() << QString();
}

// Each dialog Halvorn draws is a dialog named by its title, with the
// keyboard on its first control as a focus event says, and gone with Esc.
void TstAccessibility::halvornsDialogsAreNamed()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, key);
    QFETCH(QString, title);
    QFETCH(QString, focused);
    QFETCH(QList<QByteArray>, arrows);
    QFETCH(QString, focusedAfterArrows);
    if (title == u"Share your screen" && waylandSession() && !HALVORN_ENGINE_CAPTURES_WAYLAND_SCREENS)
        QSKIP("refused at once in a Wayland session, with a notice instead (messagesAreAnnounced)");

    // Where the folder picker opens.
    QVERIFY(QDir(m_run->home.path()).mkpath(u"alpha"_s));
    QVERIFY(QDir(m_run->home.path()).mkpath(u"beta/inner"_s));
    QVERIFY(m_document);
    QVERIFY(focusPageControl(m_document.get(), control));

    StateEvents focus("object:state-changed:focused");
    pressKeys({key});
    Accessible dialog = waitFor(withRole(ATSPI_ROLE_DIALOG, title), "the dialog");
    QVERIFY(dialog);
    QCOMPARE(focus.settled(), focused);
    QVERIFY(find(dialog.get(), [](AtspiAccessible *object) { return hasState(object, ATSPI_STATE_FOCUSED); }));
    if (!arrows.isEmpty()) {
        pressKeys(arrows);
        QCOMPARE(focus.settled(), focusedAfterArrows);
    }

    pressKeys({"Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!find(application().get(), withRole(ATSPI_ROLE_DIALOG, title)), 10000);
}

void TstAccessibility::keepAsking(const std::vector<Accessible> &held, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && appProcess().state() == QProcess::Running) {
        for (const Accessible &object : held) {
            atspi_accessible_clear_cache(object.get());
            if (Accessible parent {atspi_accessible_get_parent(object.get(), nullptr)})
                roleOf(parent.get());
            nameOf(object.get());
            atspi_accessible_get_child_count(object.get(), nullptr);
        }
        if (Accessible app = application())
            find(app.get(), [](AtspiAccessible *) { return false; });
        QTest::qWait(20);
    }
}

// A renderer that dies takes its page out of the tree: a screen reader that
// still holds the page, or walks the window meanwhile, finds it gone and
// the crash page in its place, never a Halvorn that crashes too.
void TstAccessibility::deadPageLeavesTheTree()
{
    QVERIFY(m_document);
    std::vector<Accessible> held;
    held.push_back(std::move(m_document));
    held.push_back(find(held.front().get(), withRole(ATSPI_ROLE_HEADING, u"Welcome"_s)));
    QVERIFY(held.back());

    // The first death: the page reloads by itself.
    QVERIFY(m_run->app.killRenderers());
    keepAsking(held, 2000);
    QCOMPARE(appProcess().state(), QProcess::Running);
    held.push_back(waitFor(withRole(ATSPI_ROLE_DOCUMENT_WEB, u"Accessible page"_s), "the reloaded page"));
    QVERIFY(held.back());

    // The second: the crash page waits for the user, and the page stays
    // away until then.
    QVERIFY(m_run->app.killRenderers());
    keepAsking(held, 4000);
    QCOMPARE(appProcess().state(), QProcess::Running);
    Accessible crashPage = waitFor(withRole(ATSPI_ROLE_ALERT, u"This page stopped working"_s), "the crash page");
    QVERIFY(crashPage);
    Accessible reload = find(crashPage.get(), withRole(ATSPI_ROLE_PUSH_BUTTON, u"Reload"_s));
    QVERIFY(reload);
    QVERIFY(hasState(reload.get(), ATSPI_STATE_FOCUSED));
    QVERIFY(!find(application().get(), withRole(ATSPI_ROLE_HEADING, u"Welcome"_s)));

    pressKeys({"Return"});
    Accessible document = waitFor(withRole(ATSPI_ROLE_DOCUMENT_WEB, u"Accessible page"_s), "the page, reloaded");
    QVERIFY(document);
    QTRY_VERIFY_WITH_TIMEOUT(find(document.get(), withRole(ATSPI_ROLE_HEADING, u"Welcome"_s)), pageTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        !find(application().get(), withRole(ATSPI_ROLE_ALERT, u"This page stopped working"_s)), pageTimeoutMs);
}

void TstAccessibility::messagesAreAnnounced_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("alert");

    // What shows by itself is an alert that comes on showing, which screen
    // readers read out as it does.
    QTest::newRow("full screen") << int(Setup::page) << u"Full screen"_s << QByteArray("space")
                                 << u"Press Esc to exit full screen"_s;
    QTest::newRow("download finished") << int(Setup::page) << u"Download a report"_s << QByteArray("Return")
                                       << u"report.txt downloaded"_s;
    QTest::newRow("the strip for another site") << int(Setup::page) << u"Another site"_s << QByteArray("Return")
                                                << u"Secure connection to 127.0.0.1:%1"_s.arg(otherPort());
    QTest::newRow("refused certificate") << int(Setup::refusedCertificate) << QString() << QByteArray()
                                         << u"Your connection to this site is not private"_s;
    QTest::newRow("profile not kept") << int(Setup::blockedProfile) << QString() << QByteArray()
                                      << u"Halvorn cannot save its profile: sign-ins will not be kept."_s;
    if (HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER && waylandSession() && !HALVORN_ENGINE_CAPTURES_WAYLAND_SCREENS)
        QTest::newRow("screen sharing refused in a Wayland session")
            << int(Setup::dialogsPage) << u"Share"_s << QByteArray("space")
            << u"Halvorn can't share your screen in a Wayland session, so the page's request was refused."_s;
}

void TstAccessibility::messagesAreAnnounced()
{
    QFETCH(int, setup);
    QFETCH(QString, control);
    QFETCH(QByteArray, key);
    QFETCH(QString, alert);

    StateEvents showing("object:state-changed:showing");
    const QStringList environment {u"DBUS_SESSION_BUS_ADDRESS="_s + m_busAddress};
    if (setup == int(Setup::page) || setup == int(Setup::dialogsPage)) {
        const bool dialogs = setup == int(Setup::dialogsPage);
        m_run = std::make_unique<PageRun>(dialogs ? u"accessible-dialogs"_s : u"accessible"_s, environment);
        Accessible document
            = waitFor(withRole(ATSPI_ROLE_DOCUMENT_WEB, dialogs ? u"Accessible dialogs"_s : u"Accessible page"_s),
                "the page's document");
        QVERIFY(document);
        QVERIFY(focusPageControl(document.get(), control));
        pressKeys({key});
    } else {
        const bool refused = setup == int(Setup::refusedCertificate);
        m_ownRun = std::make_unique<OwnRun>(
            refused ? testCertificates().unknownIssuer() : testCertificates().trusted(), u"accessible"_s);
        if (!refused) {
            QFile file(profileParent(m_ownRun->home.path()));
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        m_ownRun->app = std::make_unique<AppRun>(m_ownRun->home.path(), environment);
    }
    const QString expected = saying(ATSPI_ROLE_ALERT, alert);
    QStringList events;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (events += showing.take()).contains(expected), qPrintable(u"showing: "_s + events.join(u", ")), pageTimeoutMs);
    // Halvorn's notice is read in place of the engine's hidden error page.
    if (setup == int(Setup::refusedCertificate)) {
        QTest::qWait(1000);
        Accessible errorPage = find(application().get(), withRole(ATSPI_ROLE_DOCUMENT_WEB));
        QVERIFY2(!errorPage, qPrintable(said(errorPage.get())));
    }
}

// Where a screen reader says things are is where they show in the window:
// the app bar along its top with its title in it, the page's heading (which
// has no margin) right below the bar.
void TstAccessibility::positionsAreWhereThingsShow()
{
    Accessible app = application();
    QVERIFY(app);
    Accessible toolBar = find(app.get(), withRole(ATSPI_ROLE_TOOL_BAR));
    QVERIFY(toolBar);
    const QRect bar = extentsOf(toolBar.get());
    QCOMPARE(bar.top(), 0);
    QVERIFY2(bar.height() > 0 && bar.width() > 0, qPrintable(u"%1x%2"_s.arg(bar.width()).arg(bar.height())));
    Accessible title = find(toolBar.get(), withRole(ATSPI_ROLE_HEADING, u"Halvorn"_s));
    QVERIFY(title);
    const QRect titleExtents = extentsOf(title.get());
    QVERIFY2(!titleExtents.isEmpty() && bar.contains(titleExtents),
        qPrintable(u"title at %1,%2 %3x%4"_s.arg(titleExtents.x())
                       .arg(titleExtents.y())
                       .arg(titleExtents.width())
                       .arg(titleExtents.height())));

    Accessible heading = find(m_document.get(), withRole(ATSPI_ROLE_HEADING, u"Welcome"_s));
    QVERIFY(heading);
    const QRect welcome = extentsOf(heading.get());
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QEXPECT_FAIL("", "Qt WebEngine 6.4 places the page at the window's top, under the app bar", Continue);
#endif
    QVERIFY2(qAbs(welcome.top() - (bar.bottom() + 1)) <= 3 && qAbs(welcome.left()) <= 3,
        qPrintable(
            u"the heading at %1,%2 below a bar %3 high"_s.arg(welcome.left()).arg(welcome.top()).arg(bar.height())));
}

QTEST_GUILESS_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
