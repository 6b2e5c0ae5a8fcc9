/* The floor under zintaro-convert --batch: reads the same lines (reads of
 * a megabyte, a search for each LF) and writes one fixed 73-byte answer per
 * line, computing nothing. What the batch does beyond this is the cost of
 * its fields, its conversions and its JSON; tools/bench_batch.sh times both
 * in one run, so the ratio holds however fast the machine is that hour. The
 * reads and writes stay the size the batch's aims were set against: the
 * batch has since moved to smaller ones, which would make this floor about
 * a tenth faster too.
 *
 *   batch_floor <lines.tsv >/dev/null
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { Block = 1 << 20 };

static const char Answer[] =
    "{\"text\": \"3.28083989501\", \"swap\": true, \"warning\": false, \"error\": null}\n";
_Static_assert(sizeof Answer - 1 == 73, "the answer is 73 bytes");

static char In[2 * Block];
static char Out[Block + sizeof Answer];
static size_t OutFill;

static int Flush(void)
{
    size_t done = 0;
    while (done < OutFill) {
        const ssize_t n = write(1, Out + done, OutFill - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        done += (size_t)n;
    }
    OutFill = 0;
    return 1;
}

static int Answer1(void)
{
    memcpy(Out + OutFill, Answer, sizeof Answer - 1);
    OutFill += sizeof Answer - 1;
    return OutFill < Block || Flush();
}

int main(void)
{
    size_t filled = 0;
    for (;;) {
        const ssize_t got = read(0, In + filled, sizeof In - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return 3;
        if (got == 0)
            break;
        filled += (size_t)got;
        size_t begin = 0;
        const char *lf;
        while ((lf = memchr(In + begin, '\n', filled - begin)) != NULL) {
            if (!Answer1())
                return 4;
            begin = (size_t)(lf - In) + 1;
        }
        if (begin == 0 && filled == sizeof In)
            return 2; /* a line longer than the buffer: not what the benchmark feeds */
        memmove(In, In + begin, filled - begin);
        filled -= begin;
    }
    if (filled > 0 && !Answer1())
        return 4;
    return Flush() ? 0 : 4;
}
