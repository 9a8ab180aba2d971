#include <QApplication>
#include <QTableWidget>

// The yardstick for start-up: the least a Qt program needs to show a 12 x 8 table, with no items.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTableWidget table(12, 8);
    table.setWindowTitle(QStringLiteral("Minimal table"));
    table.resize(564, 386);
    table.show();
    return app.exec();
}
