#pragma once
// Types of the thread library that other folders pass around.

class CQuenryThread;
class CQuenryThreadManager;
class CWorkQueue;
class WorkerThread;
