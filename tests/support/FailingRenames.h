#pragma once

#include <cerrno>
#include <cstddef>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace zenttest {

// From now on every rename this process asks of the system fails with the
// error number given, as the kernel returns it (a seccomp filter on the
// rename calls): a card that fails each rename with EIO, say, on the real
// file system. It cannot be undone, so only a child process calls it (see
// RunKilledAtStep). False when the system does not take the filter.
inline bool FailRenamesWith(int errorNumber)
{
    // Each rename call jumps to the last statement, which refuses it.
    const unsigned calls[] = {
#ifdef __NR_rename
        __NR_rename,
#endif
        __NR_renameat, __NR_renameat2};
    constexpr size_t count = sizeof calls / sizeof calls[0];
    struct sock_filter filter[count + 3];
    filter[0] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr));
    for (size_t i = 0; i < count; ++i)
        filter[i + 1] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[i], static_cast<unsigned char>(count - i), 0);
    filter[count + 1] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    filter[count + 2] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(errorNumber) & SECCOMP_RET_DATA));
    struct sock_fprog program = {static_cast<unsigned short>(count + 3), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace zenttest
