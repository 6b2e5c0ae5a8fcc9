"""zintaro-convert writing into a pipe whose reader has gone, with SIGPIPE
ignored as some supervisors start programs (Windows has no SIGPIPE at all):

- the batch, fed without end, answers into a pipe whose reader takes the
  first line and goes away, as in `yes ... | zintaro-convert --batch | head -1`:
  it stops with status 4 and says the pipe is broken;
- the single conversion, into a pipe closed before it starts, says so too.

    closed_pipe_test.py [EMULATOR...] PATH/TO/zintaro-convert
"""
import os
import subprocess
import sys
import threading

REASON = b"zintaro-convert: cannot write standard output: Broken pipe\n"


def batch_stops(command):
    # restore_signals=False: the child keeps this process's ignored SIGPIPE.
    child = subprocess.Popen(command + ["--batch", "--decimal-mark", "."],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, restore_signals=False)

    def feed():
        lines = b"3\t21\t21\t5\n" * 4096
        try:
            while True:
                child.stdin.write(lines)
        except (BrokenPipeError, ValueError, OSError):
            pass

    err = []
    threading.Thread(target=feed, daemon=True).start()
    reader = threading.Thread(target=lambda: err.append(child.stderr.read()), daemon=True)
    reader.start()
    first = child.stdout.readline()
    child.stdout.close()
    try:
        status = child.wait(timeout=30)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        return "the batch went on converting after its output had failed"
    reader.join()
    if first != b'{"text": "5", "swap": true, "warning": false, "error": null}\n':
        return f"first answer {first!r}"
    if status != 4 or err[0] != REASON:
        return f"status {status}, standard error {err[0]!r}"
    return None


def single_says_why(command):
    read_end, write_end = os.pipe()
    os.close(read_end)
    child = subprocess.run(command + ["--decimal-mark", ".", "3", "21", "11", "1"],
                           stdout=write_end, stderr=subprocess.PIPE, timeout=60,
                           restore_signals=False)
    os.close(write_end)
    if child.returncode != 4 or child.stderr != REASON:
        return f"status {child.returncode}, standard error {child.stderr!r}"
    return None


def main():
    command = sys.argv[1:]
    failures = 0
    for check in (batch_stops, single_says_why):
        problem = check(command)
        if problem:
            print(f"FAIL {check.__name__}: {problem}", file=sys.stderr)
            failures += 1
    if failures:
        sys.exit(1)
    print("both stop at the closed pipe and say why")


if __name__ == "__main__":
    main()
