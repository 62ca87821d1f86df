// Dialog 1010 "插入新的帧": how many frames to insert, where, and whether they
// start as copies of the current frame.
#pragma once

#include <QDialog>

class QSpinBox;
class QRadioButton;
class QCheckBox;

class CInsertFramesDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kResourceId = 1010;

    explicit CInsertFramesDialog(QWidget* parent = nullptr);

    void SetValues(int pageCount, int insertDirection, int copyContent);
    int PageCount() const;
    int InsertDirection() const; // 0 before the current frame, 1 after
    int CopyContent() const;

    QSpinBox* countBox() const { return count_; }
    QRadioButton* beforeButton() const { return before_; }
    QRadioButton* afterButton() const { return after_; }
    QCheckBox* copyBox() const { return copy_; }

  private:
    QSpinBox* count_;
    QRadioButton* before_;
    QRadioButton* after_;
    QCheckBox* copy_;
};
