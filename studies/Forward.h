#pragma once

class SeriesDict_C;
class StudiesContainer_C;
class Study_C;
class ThumbnailStudyOrder;

namespace StudiesList {
class _Container;
class _EmptyContainer;
}

class IGlobalState;
class KeyObjectRegistry;
class NotificationSender;
class SignatureRegistry;

class IPresentationStatesContainer;
class IQuantitativeAnalyses;
class IReport;
class IReportsContainer;
class IStructure;
class IStructuresContainer;
class IWaveform;
class IWaveformContainer;
