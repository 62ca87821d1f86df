// The words of file messages.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "file/FileLimits.h"
#include "file/FileReason.h"

TEST(FileReason, ErrnoTextsStartLowerCase) {
    EXPECT_EQ(file::ErrnoReason(ENOENT), "no such file or directory");
    EXPECT_EQ(file::ErrnoReason(EACCES), "permission denied");
    EXPECT_EQ(file::ErrnoReason(ENOSPC), "no space left on device");
}

TEST(FileReason, KindsOfFiles) {
    EXPECT_EQ(file::KindReason(S_IFREG | 0644), "");
    EXPECT_EQ(file::KindReason(S_IFDIR | 0755), "it is a folder");
    EXPECT_EQ(file::KindReason(S_IFIFO | 0644), "it is a FIFO");
    EXPECT_EQ(file::KindReason(S_IFCHR | 0666), "it is a character device");
    EXPECT_EQ(file::KindReason(S_IFBLK | 0660), "it is a block device");
    EXPECT_EQ(file::KindReason(S_IFSOCK | 0777), "it is a socket");
}

TEST(FileReason, MessagesShowControlBytesEscapedAndKeepOtherBytes) {
    EXPECT_EQ(file::Printable("plain name.ans"), "plain name.ans");
    EXPECT_EQ(file::Printable("a\nb\x1b[2J\x7f"), "a\\x0Ab\\x1B[2J\\x7F");
    EXPECT_EQ(file::Printable("\xc4\xe3\xe4\xbd\xa0"), "\xc4\xe3\xe4\xbd\xa0"); // GBK, UTF-8
    EXPECT_EQ(file::FailureMessage("read", "x\ny", "it is a FIFO"),
              "cannot read x\\x0Ay: it is a FIFO");
}

TEST(FileReason, LimitsAreNamedInTheirUnit) {
    EXPECT_EQ(file::OverLimitReason(file::kMaxInputBytes), "larger than the 256 MiB limit");
    EXPECT_EQ(file::SizeText(4096), "4 KiB");
    EXPECT_EQ(file::SizeText(1000), "1000 bytes");
}
