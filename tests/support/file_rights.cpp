#include "support/file_rights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quillane::test {
namespace {

constexpr unsigned kOverrideRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool changeEffective(bool keep) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    data[0].effective = keep ? data[0].effective | (data[0].permitted & kOverrideRights)
                             : data[0].effective & ~kOverrideRights;
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

FileModesApply::FileModesApply() {
    if (::geteuid() != 0) {
        return;
    }
    dropped_ = changeEffective(false);
    applied_ = dropped_;
}

FileModesApply::~FileModesApply() {
    if (dropped_) {
        changeEffective(true);
    }
}

}  // namespace quillane::test
