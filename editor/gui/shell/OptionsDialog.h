// Dialog 1005 "选项": the page list on the left, the selected page on the
// right. Pages are made when first shown; OK applies every page made, in
// list order, and stays open on the first that refuses.
#pragma once

#include <vector>

#include <QDialog>

#include "shell/OptionsPageList.h"

class COptionsModel;
class COptionsPage;
class QGroupBox;
class QListWidget;
class QVBoxLayout;

class COptionsDialog : public QDialog {
    Q_OBJECT
  public:
    // `lastPage` outside the list shows the first page.
    COptionsDialog(COptionsModel& options, std::vector<OptionsPageEntry> pages, int lastPage,
                   QWidget* parent = nullptr);

    int CurrentIndex() const;
    void SelectPage(int index);
    // Null while the page has not been shown.
    COptionsPage* Page(int index) const { return pages_.at(index); }
    QListWidget* PageList() const { return list_; }
    QGroupBox* PageFrame() const { return frame_; }

    void accept() override;
    void reject() override;

  private:
    void showPage(int index);

    COptionsModel& options_;
    std::vector<OptionsPageEntry> entries_;
    std::vector<COptionsPage*> pages_;
    QListWidget* list_;
    QGroupBox* frame_;
    QVBoxLayout* frameLayout_;
    int shown_ = -1;
};
