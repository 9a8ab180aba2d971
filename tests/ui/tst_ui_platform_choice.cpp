/*
 * Tests PlatformChoice::platform, which takes an environment value plus argc and argv and returns
 * the window-system platform to request. It gives xcb when neither input names one, and empty when
 * the environment value is set or a -platform or --platform option is followed by a name.
 */
#include "PlatformChoice.h"

#include <QtTest>
#include <vector>

// Which window system the program asks for: X11, unless the user named one.
class PlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void platform_data() {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("platform");
        QTest::newRow("nothing chosen") << QByteArray() << QStringList() << QByteArray("xcb");
        QTest::newRow("user chose wayland")
            << QByteArray("wayland") << QStringList() << QByteArray();
        QTest::newRow("user chose xcb") << QByteArray("xcb") << QStringList() << QByteArray();
        QTest::newRow("-platform argument")
            << QByteArray() << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}
            << QByteArray();
        QTest::newRow("--platform argument")
            << QByteArray() << QStringList{QStringLiteral("--platform"), QStringLiteral("wayland")}
            << QByteArray();
        QTest::newRow("-platform without a name")
            << QByteArray() << QStringList{QStringLiteral("-platform")} << QByteArray("xcb");
        // The trailing -platform here has no name after it, so it chooses nothing whether or not
        // it is read as -display's value.
        QTest::newRow("the last argument, another option's value")
            << QByteArray() << QStringList{QStringLiteral("-display"), QStringLiteral("-platform")}
            << QByteArray("xcb");
    }
    void platform() {
        QFETCH(QByteArray, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, platform);
        // The program name comes first so argc counts it, as in a real argv.
        QList<QByteArray> storage{QByteArrayLiteral("corvalen")};
        for (const QString& argument : arguments)
            storage << argument.toLocal8Bit();
        // argv points into the byte arrays held in storage, which must outlive the call and stay
        // unchanged until it returns.
        std::vector<const char*> argv;
        for (const QByteArray& argument : storage)
            argv.push_back(argument.constData());
        QCOMPARE(PlatformChoice::platform(environment, int(argv.size()), argv.data()), platform);
    }
};

QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "tst_ui_platform_choice.moc"
