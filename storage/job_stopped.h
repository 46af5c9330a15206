#pragma once

// Thrown at a checkpoint of a long job when the user pressed "Interrompi": the job's
// transaction scope rolls back, so the previous content of every table stays.
struct JobStopped {};
