#pragma once

#include <cerrno>
#include <cstddef>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace zenttest {

// From now on every call of these numbers this process asks of the system
// fails with the error number given, as the kernel returns it (a seccomp
// filter). It cannot be undone, so only a child process calls it (see
// RunKilledAtStep). False when the system does not take the filter.
template <size_t Count>
bool FailSystemCallsWith(const unsigned (&calls)[Count], int errorNumber)
{
    // Each listed call jumps to the last statement, which refuses it.
    struct sock_filter filter[Count + 3];
    filter[0] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr));
    for (size_t i = 0; i < Count; ++i)
        filter[i + 1] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[i], static_cast<unsigned char>(Count - i), 0);
    filter[Count + 1] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    filter[Count + 2] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(errorNumber) & SECCOMP_RET_DATA));
    struct sock_fprog program = {static_cast<unsigned short>(Count + 3), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Every rename fails with the error number given: a card that fails each
// rename with EIO, say, on the real file system.
inline bool FailRenamesWith(int errorNumber)
{
    const unsigned calls[] = {
#ifdef __NR_rename
        __NR_rename,
#endif
        __NR_renameat, __NR_renameat2};
    return FailSystemCallsWith(calls, errorNumber);
}

// Every folder's listing fails with the error number given once it is
// opened: a card whose folders cannot be read (EIO), while its files still
// open by name.
inline bool FailFolderReadsWith(int errorNumber)
{
    const unsigned calls[] = {
#ifdef __NR_getdents
        __NR_getdents,
#endif
        __NR_getdents64};
    return FailSystemCallsWith(calls, errorNumber);
}

} // namespace zenttest
