#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

// A framed group of radio buttons laid out in columns, with the chosen item as an index.
// Tab stops once in the group, at the chosen item; the arrow keys move the choice.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit TRadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const { return m_buttons.checkedId(); }
    void setItemIndex(int index);
    QAbstractButton* item(int index) const { return m_buttons.button(index); }
    int count() const { return static_cast<int>(m_buttons.buttons().size()); }

signals:
    // The chosen item changed, by the user or by setItemIndex.
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepOneTabStop();
    void chooseNext(QAbstractButton* from, int direction);

    QButtonGroup m_buttons;
};
