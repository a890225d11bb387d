#!/usr/bin/env bash
# A study split across machines as the README shows it, on a Slurm cluster of this one machine:
# the README's array job, submitted as it is written there, then the README's summary of its
# parts, which must give the one-process study of the same seeds: the same table and merged CSV
# but for the times, and the same plot; the summary prints what the README quotes of it. The
# cluster (munged, slurmctld, slurmd) lives in a temporary folder with its own socket and ports,
# and every daemon is stopped by its id however the test ends. Where the daemons cannot start, the test says why and is skipped (77).
#
#   slurm_split.sh ANTPATH_BATCH README
set -euo pipefail

batch=$(realpath "$1")
readme=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "skipped: $*"
  exit 77
}
for tool in munged slurmctld slurmd sbatch squeue scontrol sinfo scancel python3; do
  command -v "$tool" >/dev/null ||
    skip "$tool is missing (Debian packages slurm-wlm and munge, installed by ./test.sh)"
done

work=$(mktemp -d)
daemons=()
stop_cluster() {
  [ -f "$work/slurm.conf" ] && SLURM_CONF="$work/slurm.conf" scancel --quiet --user=root 2>/dev/null
  for pid in "${daemons[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${daemons[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_cluster EXIT

# Polls the command until it succeeds or the deadline of $1 seconds has passed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# munge: the key, socket, log and seed of this test only.
mkdir -m 700 "$work/munge"
head -c 1024 /dev/urandom > "$work/munge/munge.key"
chmod 400 "$work/munge/munge.key"
socket="$work/munge/munge.socket"
munged --foreground --force --key-file="$work/munge/munge.key" --socket="$socket" \
  --pid-file="$work/munge/munged.pid" --log-file="$work/munge/munged.log" \
  --seed-file="$work/munge/munged.seed" 2>"$work/munge/stderr" &
daemons+=($!)
wait_for 10 test -S "$socket" || skip "munged does not start: $(tail -n 3 "$work/munge/stderr" "$work/munge/munged.log" 2>/dev/null)"

# Slurm: one node of two of this machine's cores, controller and node daemon on ports of their
# own. Each task is bound to the core it is given, so that the test takes two cores whatever
# number of workers the README's command starts.
node=antpath
cores=$(($(nproc) < 2 ? $(nproc) : 2))
mkdir -p "$work/state" "$work/spool" "$work/job"
cat > "$work/slurm.conf" <<CONF
ClusterName=antpath
SlurmctldHost=$(hostname -s)(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/affinity
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
ReturnToService=2
NodeName=$node NodeHostname=$(hostname -s) NodeAddr=127.0.0.1 CPUs=$cores State=UNKNOWN
PartitionName=study Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$work/slurm.conf"
slurmctld -D -i -f "$SLURM_CONF" 2>"$work/slurmctld.stderr" &
daemons+=($!)
slurmd -D -N "$node" -f "$SLURM_CONF" 2>"$work/slurmd.stderr" &
daemons+=($!)
node_idle() { [ "$(sinfo --noheader --nodes="$node" --format=%t)" = idle ]; }
wait_for 30 node_idle || skip "the Slurm daemons do not start here: $(tail -n 3 "$work"/slurm*.log "$work"/slurm*.stderr 2>/dev/null)"

# The README's fenced shell blocks: the one that holds the given text, verbatim.
readme_block() {
  awk -v want="$1" '
    /^```sh$/ { inside = 1; block = ""; next }
    /^```$/ && inside { inside = 0; if (index(block, want)) { printf "%s", block; exit } next }
    inside { block = block $0 "\n" }' "$readme"
}
# The text block that follows the shell block holding the given text: what the README quotes of
# its output.
readme_quoted() {
  awk -v want="$1" '
    /^```sh$/ { inside = 1; block = ""; next }
    /^```$/ && inside { inside = 0; found = found || index(block, want); next }
    inside { block = block $0 "\n"; next }
    found && /^```text$/ { quoting = 1; next }
    quoting && /^```$/ { exit }
    quoting { print }' "$readme"
}
job=$(readme_block "#SBATCH --array")
summary=$(readme_block "antpath-batch summary")
quoted=$(readme_quoted "antpath-batch summary")
[ -n "$job" ] && [ -n "$summary" ] && [ -n "$quoted" ] ||
  { echo "the README has no array job, summary or quoted output of the summary"; exit 1; }
source "$here/printed_lines.sh"

# The study runs on a small model of 100 x 100 with three obstacles, antpath-batch on the PATH.
cd "$work/job"
printf '%s\r\n' '[Info]' 'rozmer [x]=100' 'rozmer [y]=100' '[Prekazky]' 'Pocet=3' \
  '[0]' 'X_1:=20' 'Y_1:=10' 'X_2:=40' 'Y_2:=60' '[1]' 'X_1:=55' 'Y_1:=40' 'X_2:=75' 'Y_2:=90' \
  '[2]' 'X_1:=80' 'Y_1:=5' 'X_2:=95' 'Y_2:=35' > model.txt
mkdir "$work/bin"
ln -s "$batch" "$work/bin/antpath-batch"
export PATH="$work/bin:$PATH"
printf '%s\n' "$job" > study.sh
echo "submitting the README's array job:"
sed 's/^/  /' study.sh
job_id=$(sbatch --parsable --output="$work/job/slurm-%A_%a.out" study.sh)
job_over() { [ -z "$(squeue --noheader --jobs="$job_id")" ]; }
wait_for 600 job_over || { echo "the array job has not ended in 600 s"; exit 1; }
if scontrol --oneliner show job "$job_id" | grep -v 'JobState=COMPLETED .*ExitCode=0:0'; then
  echo "a task of the array job failed:"
  tail -n 5 "$work"/job/slurm-*.out "$work/slurmd.log"
  exit 1
fi
echo "summarizing its parts as the README does:"
echo "$summary" | sed 's/^/  /'
bash -euo pipefail -c "$summary" > summary.txt
antpath-batch model.txt --start 0,0 --goal 100,100 --cycles 100 --runs 1000 --seed 1 \
  --jobs "$cores" --csv whole.csv --trace whole_trace.csv --plot whole.png --out records_whole > whole.txt

cat summary.txt
printf '%s\n' "$quoted" >quoted.txt
if ! missing=$(printed_in_order quoted.txt summary.txt); then
  echo "the summary no longer prints what README.md quotes of it: $missing"
  exit 1
fi
python3 "$here/same_study.py" summary.txt whole.txt study.csv whole.csv study.png whole.png
