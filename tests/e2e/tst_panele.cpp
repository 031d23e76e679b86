// The real program on an X server: the window's size after start and after a bar is clicked.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString uruchom(const QString& program, const QStringList& args, int ms = 10000) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

int pole(const QString& tekst, const QString& nazwa) {
    const QRegularExpression re(QRegularExpression::escape(nazwa) + QStringLiteral(":\\s*(-?\\d+)"));
    const auto m = re.match(tekst);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TstPanele : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsAt450x449();
    void clickingBarsResizesWindow();

private:
    QSize klient() const;
    void kliknij(QPoint wOknie) const;

    QTemporaryDir konfig_;
    QProcess pelmora_;
    QString okno_;
};

void TstPanele::init() {
    QVERIFY(konfig_.isValid());
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under scripts/with-x");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), konfig_.path());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    pelmora_.setProcessEnvironment(env);
    pelmora_.start(QStringLiteral(PELMORA_BINARY), {});
    QVERIFY(pelmora_.waitForStarted());
    const QString pid = QString::number(pelmora_.processId());
    okno_ = uruchom(QStringLiteral("xdotool"),
                    {"search", "--sync", "--onlyvisible", "--pid", pid, "--name", "^Pelmora$"})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                .value(0);
    QVERIFY2(!okno_.isEmpty(), "the main window did not appear");
}

void TstPanele::cleanup() {
    if (!okno_.isEmpty())
        uruchom(QStringLiteral("wmctrl"), {"-i", "-c", okno_});
    if (!pelmora_.waitForFinished(5000)) {
        pelmora_.kill();
        pelmora_.waitForFinished();
    }
    okno_.clear();
}

QSize TstPanele::klient() const {
    const QString info = uruchom(QStringLiteral("xwininfo"), {"-id", okno_});
    return {pole(info, QStringLiteral("Width")), pole(info, QStringLiteral("Height"))};
}

void TstPanele::kliknij(QPoint wOknie) const {
    // No --sync: the pointer may already stand there, and then no motion ever comes.
    uruchom(QStringLiteral("xdotool"),
            {"mousemove", "--window", okno_, QString::number(wOknie.x()), QString::number(wOknie.y())});
    QTest::qWait(50);
    uruchom(QStringLiteral("xdotool"), {"click", "1"});
}

void TstPanele::startsAt450x449() {
    QTRY_COMPARE(klient(), QSize(450, 449));
    // The window manager is told the window has one size only.
    const QString hints = uruchom(QStringLiteral("xprop"), {"-id", okno_, "WM_NORMAL_HINTS"});
    QVERIFY2(hints.contains(QStringLiteral("minimum size: 450 by 449")), qPrintable(hints));
    QVERIFY2(hints.contains(QStringLiteral("maximum size: 450 by 449")), qPrintable(hints));

    // Neither maximising nor resizing through the window manager changes it.
    uruchom(QStringLiteral("wmctrl"), {"-i", "-r", okno_, "-b", "add,maximized_vert,maximized_horz"});
    uruchom(QStringLiteral("xdotool"), {"windowsize", okno_, "700", "700"});
    QTest::qWait(500);
    QCOMPARE(klient(), QSize(450, 449));
}

void TstPanele::clickingBarsResizesWindow() {
    QTRY_COMPARE(klient(), QSize(450, 449));
    kliknij({40, 86}); // the bar of pnlKolor, at 0,78
    QTRY_COMPARE(klient(), QSize(450, 447));
    kliknij({200, 8}); // the bar of pnlGradienty, at 190,0
    QTRY_COMPARE(klient(), QSize(432, 447));
    kliknij({200, 8}); // expanded again: two passes, back to full width
    QTRY_COMPARE(klient(), QSize(450, 447));
    kliknij({40, 86});
    QTRY_COMPARE(klient(), QSize(450, 449));
}

QTEST_GUILESS_MAIN(TstPanele)
#include "tst_panele.moc"
